/*
 * Builds the static browser site from the export's records, all in Windows-1252 and written out as
 * UTF-8. Write groups consecutive records into games and writes one page per game and one per
 * index letter listing its games. It then writes a start page of letters and the style sheet, each
 * through WriteSiteFile. A game page renders each entry by its link: web links become anchors,
 * download links point at the exported ZIP, and anything else is read back from the system's
 * exported data file.
 */
#include "viewer/export/sitewriter.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/ioerror.h"
#include "common/markup.h"
#include "viewer/export/exportnames.h"
#include "viewer/export/sitefile.h"
#include "viewer/maincontrol/webtargets.h"

namespace qvl {
namespace {

constexpr std::string_view kStyleSheet =
    "body { font-family: sans-serif; margin: 2em auto; max-width: 60em; padding: 0 1em; }\n"
    "nav { margin-bottom: 1em; }\n"
    "nav a { margin-right: 0.5em; }\n"
    "ul.letters li { display: inline; margin-right: 0.75em; font-size: 1.3em; }\n"
    "section.entry { border-top: 1px solid #999; margin-top: 1.5em; }\n"
    ".text { background: #f6f6f0; padding: 0.5em; overflow-x: auto; }\n"
    ".fixed { font-family: monospace; }\n"
    ".missing { color: #666; font-style: italic; }\n";

// Text for HTML, from Windows-1252.
std::string Escape(std::string_view ansi) {
    return EscapeMarkup(Utf8FromAnsi(ansi));
}

// A data file's line is HTML already, but its ampersands that start none of
// the references its conversion writes are plain text.
std::string DataLine(std::string_view ansi) {
    // Only these references are kept as written, so "A & B &lt;" becomes "A &amp; B &lt;". The
    // prefix test runs at every byte but only changes a '&'.
    static constexpr std::string_view kReferences[] = {"&auml;", "&Auml;", "&ouml;",  "&Ouml;",
                                                       "&uuml;", "&Uuml;", "&szlig;", "&quot;",
                                                       "&lt;",   "&gt;",   "&acute;"};
    std::string out;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        bool reference = false;
        for (const std::string_view known : kReferences) {
            reference = reference || ansi.substr(i).starts_with(known);
        }
        out += ansi[i] == '&' && !reference ? std::string_view("&amp;") : ansi.substr(i, 1);
    }
    return Utf8FromAnsi(out);
}

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           title + "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n" +
           body + "</body>\n</html>\n";
}

std::string LetterPage(const std::string& letter) {
    // Only the first byte decides the name: ASCII letters and digits are used as they are, and any
    // other byte becomes its number, so byte 196 gives "letter-x196.html".
    const auto code = static_cast<unsigned char>(letter.front());
    return "letter-" +
           (std::isalnum(code) != 0 && code < 128 ? letter : "x" + std::to_string(code)) + ".html";
}

std::string LetterCaption(const std::string& letter) {
    // The index letter "0" is captioned as the range of digits; every other letter is escaped.
    return letter == "0" ? "0-9" : Escape(letter);
}

std::string Missing(const char* what) {
    return "<p class=\"missing\">" + std::string(what) + "</p>\n";
}

std::string Between(const std::string& text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t begin = start + from.size();
    // If `to` is not found, find gives npos and the substring runs to the end of the text; if
    // `from` is not found, the result is empty.
    return text.substr(begin, text.find(to, begin) - begin);
}

// A web link's address as a link, only for the schemes of web pages: the
// address comes from the database and must not run anything in the browser.
std::string LinkBody(const std::string& link) {
    // The address follows the first '?'. With no '?', npos + 1 wraps to 0 and the whole link is
    // used.
    std::string url = link.substr(link.find('?') + 1);
    const std::string lower = LowerAZ(url);
    // An address without any scheme is taken as http. One with a scheme other than http, https or
    // ftp is shown as plain text, never as a link.
    if (lower.find("://") == std::string::npos) {
        url = "http://" + url;
    } else if (!lower.starts_with("http://") && !lower.starts_with("https://") &&
               !lower.starts_with("ftp://")) {
        return "<p>" + Escape(url) + "</p>\n";
    }
    std::string href;
    // Spaces are percent-encoded after escaping, so "a b" gives the href "a%20b".
    for (const char c : Escape(url)) {
        href += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return "<p><a href=\"" + href + "\">" + Escape(url) + "</a></p>\n";
}

}  // namespace

SiteWriter::SiteWriter(SiteSource source) : source_(std::move(source)) {}

void SiteWriter::Write(const std::vector<ExportRecord>& records) const {
    std::error_code error;
    // create_directories succeeds on a folder that already exists; only a real failure throws.
    std::filesystem::create_directories(Folder(), error);
    if (error) {
        throw IoError("Cannot create folder " + Folder() + ": " + error.message());
    }
    std::vector<Game> games;
    // Records of one game must follow each other: a name that comes back after another game starts
    // a second Game and a second page. The entries point into `records`, which must outlive
    // `games`.
    for (const ExportRecord& record : records) {
        if (games.empty() || games.back().name != record.game) {
            games.push_back({record.game, {}});
        }
        games.back().entries.push_back(&record);
    }
    std::vector<std::string> letters;
    std::map<std::string, std::string> lists;  // by letter
    for (std::size_t i = 0; i < games.size(); ++i) {
        // `letters` keeps index letters in first-seen order, while `lists` collects each letter's
        // items. A game's page number is its position in `games`, counting from 1.
        const std::string letter = IndexLetter(games[i].name);
        if (!lists.contains(letter)) {
            letters.push_back(letter);
        }
        const std::string page = "game-" + std::to_string(i + 1) + ".html";
        lists[letter] += "<li><a href=\"" + page + "\">" + Escape(games[i].name) + "</a></li>\n";
        // Each game page is written as soon as its list item is added, before any letter page
        // exists.
        WriteSiteFile(Folder() + page, GamePage(games[i], LetterPage(letter)));
    }
    const std::string system = Escape(source_.systemName);
    std::string index;
    for (const std::string& letter : letters) {
        index +=
            "<li><a href=\"" + LetterPage(letter) + "\">" + LetterCaption(letter) + "</a></li>\n";
        WriteSiteFile(
            Folder() + LetterPage(letter),
            Page(system + ": " + LetterCaption(letter),
                 "<nav><a href=\"index.html\">" + system + "</a></nav>\n<h1>" +
                     LetterCaption(letter) + "</h1>\n<ul>\n" + lists[letter] + "</ul>\n"));
    }
    // The start page and the style sheet are written last, after every game and letter page.
    WriteSiteFile(
        Folder() + "index.html",
        Page(system, "<h1>" + system + "</h1>\n<ul class=\"letters\">\n" + index + "</ul>\n"));
    WriteSiteFile(Folder() + "style.css", kStyleSheet);
}

std::string SiteWriter::GamePage(const Game& game, const std::string& letterPage) const {
    const std::string system = Escape(source_.systemName);
    std::string body = "<nav><a href=\"index.html\">" + system + "</a> <a href=\"" + letterPage +
                       "\">" + LetterCaption(IndexLetter(game.name)) + "</a></nav>\n<h1>" +
                       Escape(game.name) + "</h1>\n";
    for (const ExportRecord* record : game.entries) {
        body += "<section class=\"entry\">\n<h2>" + Escape(record->title) + "</h2>\n" +
                EntryBody(*record) + "</section>\n";
    }
    return Page(Escape(game.name), body);
}

std::string SiteWriter::EntryBody(const ExportRecord& record) const {
    const std::string& link = record.link;
    // The kind of link is told by the script name it contains. ext.cgi is tested first, so a link
    // naming both scripts is treated as a web link.
    if (link.find("ext.cgi") != std::string::npos) {
        return LinkBody(link);
    }
    if (link.find("dl.cgi") != std::string::npos) {
        return ArchiveBody(link);
    }
    // Any other link is a URL-encoded data file name below the system's folder in the export.
    return TextBody(source_.exportDir + source_.suffix + "/" + UrlDecode(link));
}

std::string SiteWriter::TextBody(const std::string& dataFile) const {
    std::ifstream in(dataFile, std::ios::binary);
    if (!in) {
        return Missing("This text was not exported.");
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The data file may end its lines with CRLF; the trailing carriage return is dropped.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    // The first three lines are a header, and the text starts at the fourth. A file with fewer
    // than three lines is treated like a missing one.
    if (lines.size() < 3) {
        return Missing("This text was not exported.");
    }
    std::string body =
        std::string("<div class=\"text") + (lines[2] == "f" ? " fixed" : "") + "\">\n";
    for (std::size_t i = 3; i < lines.size(); ++i) {
        body += DataLine(lines[i]) + "\n";
    }
    return body + "</div>\n";
}

std::string SiteWriter::ArchiveBody(const std::string& link) const {
    // The ZIP name runs from "file=" to the next "&"; the description runs from "&desc=" to a
    // newline or the end of the link.
    const std::string zip = UrlDecode(Between(link, "file=", "&"));
    const std::string description = UrlDecode(Between(link, "&desc=", "\n"));
    std::string body = "<p>" + Escape(description) + "</p>\n";
    // With only new entries or no ZIPs the archive may not exist, so the page says so rather than
    // linking to nothing.
    if (!std::filesystem::exists(source_.exportDir + "arc/" + source_.suffix + "/" + zip)) {
        return body + Missing("This archive was not exported.");
    }
    // The href climbs from site/<suffix>/ back to the export folder and then goes into
    // arc/<suffix>/, with both parts percent-encoded.
    return body + "<p><a href=\"../../arc/" + PercentEncode(source_.suffix) + "/" +
           PercentEncode(zip) + "\">" + Escape(zip) + "</a></p>\n";
}

}  // namespace qvl
