/*
 * Renders a TextDocument as plain text, DOS text or HTML and writes it out. SavedBytes chooses the
 * layout by kind and SaveTextFile writes the result, while SavePath and ProposedFileName shape the
 * name the save dialog offers and returns. Every layout ends its lines with CR LF through Line and
 * has the same parts: title, underline, body, two empty lines and a framed credits footer.
 */
#include "viewer/textout/textsaver.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/codepage.h"
#include "common/ioerror.h"
#include "viewer/textout/htmltext.h"

namespace qvl {
namespace {

constexpr std::string_view kEol = "\r\n";

std::string Line(std::string_view text) {
    return std::string(text) + std::string(kEol);
}

std::string Footer(const TextDocument& document) {
    return " Quorvel 98 [" + document.shortIssue + "] - " + kCreditsText + " ";
}

std::string PlainText(const TextDocument& document) {
    std::string out = Line(Utf8FromAnsi(document.title));
    // The underline counts the title's Windows-1252 bytes, which are one per character, so it
    // matches the title's width even where UTF-8 uses more bytes.
    out += Line(std::string(document.title.size(), '-')) + Line("");
    for (const std::string& line : document.lines) {
        out += Line(Utf8FromAnsi(line));
    }
    out += Line("") + Line("");
    const std::string footer = Footer(document);
    // The frame width is likewise taken from the footer before it is converted.
    const std::string edge = "+" + std::string(footer.size(), '-') + "+";
    return out + Line(edge) + Line("|" + Utf8FromAnsi(footer) + "|") + Line(edge);
}

std::string DosText(const TextDocument& document) {
    constexpr char kHorizontal = '\xC4';
    std::string out = Line(AnsiToDos(document.title));
    out += Line(std::string(document.title.size(), kHorizontal)) + Line("");
    for (const std::string& line : document.lines) {
        out += Line(line.empty() ? line : AnsiToDos(line));
    }
    out += Line("") + Line("");
    const std::string footer = AnsiToDos(Footer(document));
    const std::string bar(footer.size(), kHorizontal);
    // The footer and the frame use single-byte code page 850 characters, so footer.size() is also
    // their width.
    out += Line("\xDA" + bar + "\xBF");
    out += Line("\xB3" + footer + "\xB3");
    return out + Line("\xC0" + bar + "\xD9");
}

std::string HtmlPage(const TextDocument& document) {
    std::string out = "<HTML><BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\"><FONT SIZE=+2>" +
                      HtmlLine(document.title) + "</FONT></BR>";
    out += "<DT><FONT SIZE=+0>";
    if (document.fixedFont) {
        out += Line("<TT>");
    }
    for (const std::string& line : document.lines) {
        out += Line(HtmlLine(line));
    }
    out += Line(HtmlLine("")) + Line("");
    out += "<BR><TABLE COLS=1 WIDTH=\"100%\"><TR><TD BGCOLOR=\"#CCCCCC\"><CENTER>";
    out += std::string("<A HREF=\"") + kMakerSite + "\">Quorvel</A> 98 [" + document.systemName +
           "] (" + document.shortIssue + ") - " + kCreditsText;
    return out + Line("</CENTER></TD></TABLE></FONT></TT></DT></BODY></HTML>");
}

}  // namespace

std::string ProposedFileName(std::string_view title) {
    std::string name;
    // Example: "A: B.1/2" becomes "A; B12".
    for (const char c : title) {
        if (c == ':') {
            name += ';';
        } else if (c != '.' && c != '\\' && c != '/') {
            name += c;
        }
    }
    return name;
}

std::string SavePath(const std::string& chosen, const std::string& typed, SaveKind kind) {
    // Without a '/', find_last_of gives npos, which plus one wraps to 0, so folder is empty and
    // name is the whole path.
    const std::string folder = chosen.substr(0, chosen.find_last_of('/') + 1);
    const std::string name = chosen.substr(folder.size());
    const std::string typedName = typed.substr(typed.find_last_of('/') + 1);
    const std::size_t typedDot = typedName.rfind('.');
    // Example: chosen "/d/foo.txt" and typed "foo.md". typedDot is 3, both names begin with
    // "foo.", and name has no further dot, so the result is "/d/foo.md".
    if (typedDot != std::string::npos && name.size() > typedDot &&
        name.compare(0, typedDot + 1, typedName, 0, typedDot + 1) == 0 &&
        name.find('.', typedDot + 1) == std::string::npos) {
        return folder + typedName;
    }
    if (name.find('.') != std::string::npos) {
        return chosen;
    }
    // Example: chosen "/d/foo" with kind Html becomes "/d/foo.html".
    return chosen + (kind == SaveKind::Html ? ".html" : ".txt");
}

std::string SavedBytes(const TextDocument& document, SaveKind kind) {
    switch (kind) {
        case SaveKind::DosText:
            return DosText(document);
        case SaveKind::Html:
            return HtmlPage(document);
        case SaveKind::Text:
            break;
    }
    // Text, and any value outside the enum, gives plain text.
    return PlainText(document);
}

void SaveTextFile(const std::string& path, const TextDocument& document, SaveKind kind) {
    const std::string bytes = SavedBytes(document, kind);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
    }
    // The stream is checked after close as well, so a failure at open, write or close raises
    // IoError.
    if (!out) {
        throw IoError("Cannot write " + path + ": " + std::strerror(errno));
    }
}

}  // namespace qvl
