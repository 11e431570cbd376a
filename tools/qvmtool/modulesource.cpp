/*
 * Parses the line-based module source format into a ModuleWriter. Parser reads the text line by
 * line and drops a trailing CR. Each "@" directive first flushes any pending text lines to the
 * writer, then either opens a text, archived-text or file block or adds a key, game, entry or
 * record at once. Lines that do not start with a single "@" become block text while a block is
 * open; otherwise they must be blank or "#" comments. Every fault throws SourceError prefixed with
 * the file name and line number, and lengths and numbers are checked as fields are converted to
 * Windows-1252.
 */
#include "modulesource.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "viewer/database/moduleformat.h"

namespace qvl {
namespace {

// Length limits on converted fields: the standard limit for entry names, links and labels, and the
// long limit for key values and descriptions.
constexpr std::size_t kMaxStandardLine = 248;
constexpr std::size_t kMaxLongLine = 998;

// Strips spaces and tabs only; text made entirely of them yields an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits at every '|' and trims each field, so the result always has at least one field. Empty
// text gives one empty field, and "a||b" gives three fields with an empty middle one. When bar is
// npos, substr(start, npos - start) takes the rest of the text.
std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        fields.emplace_back(Trim(text.substr(start, bar - start)));
        if (bar == std::string_view::npos) {
            return fields;
        }
        start = bar + 1;
    }
}

class Parser {
  public:
    explicit Parser(std::string fileName) : fileName_(std::move(fileName)) {}

    // After the last line, FlushText closes any block still open. The writer is moved out, so a
    // Parser is used once.
    ModuleWriter Parse(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            // Drops the CR left by CR LF files, since getline splits only at LF.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            ParseLine(line);
        }
        FlushText();
        return std::move(writer_);
    }

  private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw SourceError(fileName_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    // The length limit applies to the converted Windows-1252 text, not to the UTF-8 input.
    std::string Ansi(std::string_view utf8, std::size_t maxLength, const char* what) const {
        std::string ansi = AnsiFromUtf8(utf8);
        if (ansi.size() > maxLength) {
            Fail(std::string(what) + " longer than " + std::to_string(maxLength) + " characters");
        }
        return ansi;
    }

    void ParseLine(std::string_view line) {
        // A line is text unless it starts with exactly one '@'. A "@@" line is text with its first
        // '@' dropped, so "@@x" becomes "@x". Inside a block, "#" lines are kept as text; outside
        // one, only blank and "#" lines are allowed.
        if (!line.starts_with('@') || line.starts_with("@@")) {
            if (inText_ != Lines::None) {
                textLines_.push_back(AnsiFromUtf8(line.starts_with('@') ? line.substr(1) : line));
            } else if (!Trim(line).empty() && !line.starts_with('#')) {
                Fail("text outside a block (start blocks with @text)");
            }
            return;
        }
        // Every directive, @key included, ends the current block first.
        FlushText();
        // The directive runs up to the first space and the rest is trimmed, so a bare "@text" gets
        // an empty rest.
        const std::size_t space = line.find(' ');
        const std::string_view directive = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
        if (directive == "@text") {
            StartText(rest);
        } else if (directive == "@key") {
            AddKey(rest);
        } else if (directive == "@game") {
            AddGame(rest);
        } else if (directive == "@entry") {
            AddEntry(rest);
        } else if (directive == "@record") {
            AddRecord(rest);
        } else if (directive == "@archive") {
            StartArchive(rest);
        } else if (directive == "@archived") {
            StartArchivedText(rest);
        } else if (directive == "@file") {
            StartArchiveFile(rest);
        } else {
            Fail("unknown directive " + std::string(directive));
        }
    }

    void StartText(std::string_view link) {
        if (link.empty()) {
            Fail("@text needs a link name");
        }
        // The limit leaves one byte for the prefix that TextBlock prepends to the link.
        textLink_ = Ansi(link, kMaxDirNameLength - 1, "link name");
        inText_ = Lines::Text;
    }

    void StartArchive(std::string_view format) {
        // Only rar4 or rar5 is accepted, and a second @archive line fails.
        if (writer_.HasArchive() || (format != "rar4" && format != "rar5")) {
            Fail("@archive takes rar4 or rar5, once");
        }
        writer_.SetArchive(format == "rar4" ? RarFormat::Rar4 : RarFormat::Rar5);
    }

    void StartArchivedText(std::string_view rest) {
        const std::size_t space = rest.find(' ');
        // The entry number must come after a space and lie between 0 and INT32_MAX; decimal or "$"
        // hex is accepted.
        if (!writer_.HasArchive() || space == std::string_view::npos) {
            Fail("@archived LINK NUMBER needs an @archive line before it");
        }
        textLink_ = Ansi(rest.substr(0, space), kMaxDirNameLength - 1, "link name");
        archivedEntry_ = Number(Trim(rest.substr(space + 1)), 0, INT32_MAX);
        inText_ = Lines::Archived;
    }

    void StartArchiveFile(std::string_view name) {
        if (!writer_.HasArchive() || name.empty()) {
            Fail("@file NAME needs an @archive line before it");
        }
        // Unlike link names, file names get no length check here.
        textLink_ = AnsiFromUtf8(name);
        inText_ = Lines::File;
    }

    void FlushText() {
        // Blank lines that separate blocks in the source are not part of them.
        while (!textLines_.empty() && Trim(textLines_.back()).empty()) {
            textLines_.pop_back();
        }
        switch (inText_) {
            case Lines::Text:
                writer_.AddTextBlock(textLink_, textLines_);
                break;
            case Lines::Archived:
                writer_.AddArchivedTextBlock(textLink_, archivedEntry_, textLines_);
                break;
            case Lines::File:
                writer_.AddArchiveFile(textLink_, FileBytes(textLines_));
                break;
            case Lines::None:
                break;
        }
        // Resetting here makes a second flush with no new lines a no-op.
        inText_ = Lines::None;
        textLines_.clear();
    }

    // A file of an archive entry keeps its text as written, with CR LF.
    static std::string FileBytes(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        return bytes;
    }

    // The name runs up to the first space; the value is the trimmed rest and may be empty, as in
    // "@key x". The name limit leaves two bytes for the brackets added in KeyBlock.
    void AddKey(std::string_view rest) {
        const std::size_t space = rest.find(' ');
        if (rest.empty()) {
            Fail("@key needs a name and a value");
        }
        const std::string_view name = rest.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space + 1));
        writer_.AddKey(Ansi(name, kMaxDirNameLength - 2, "key name"),
                       Ansi(value, kMaxLongLine, "key value"));
    }

    // Field 0 is the name and later fields are options: news= takes 0 to 255 and flags= takes 0 to
    // 0xFFFF. Without flags= the optional stays empty, so the stream writer derives the flags.
    void AddGame(std::string_view rest) {
        const std::vector<std::string> fields = SplitFields(rest);
        GameSource game;
        game.name = Ansi(fields[0], kMaxGameNameLength, "game name");
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::string& option = fields[i];
            if (option.starts_with("news=")) {
                game.news = static_cast<std::uint8_t>(Number(option.substr(5), 0, 255));
            } else if (option.starts_with("flags=")) {
                game.flags = static_cast<std::uint16_t>(Number(option.substr(6), 0, 0xFFFF));
            } else {
                Fail("unknown game option " + option);
            }
        }
        writer_.AddGame(std::move(game));
        // This flag lets @entry rely on LastGame having a game.
        haveGame_ = true;
    }

    void AddEntry(std::string_view rest) {
        if (!haveGame_) {
            Fail("@entry before any @game");
        }
        const std::vector<std::string> f = SplitFields(rest);
        // Exactly nine fields are needed. Type must be 1 to 7 and mark 0 to 2.
        if (f.size() != 9) {
            Fail("@entry needs 9 fields separated by |, found " + std::to_string(f.size()));
        }
        EntryDescription entry;
        entry.module = Ansi(f[0], kMaxStandardLine, "module name");
        entry.link = Ansi(f[1], kMaxStandardLine, "link");
        entry.germanLabel = Ansi(f[2], kMaxStandardLine, "German label");
        entry.englishLabel = Ansi(f[3], kMaxStandardLine, "English label");
        entry.type = Number(f[4], 1, 7);
        entry.mark = Number(f[5], 0, 2);
        // The language is one letter in either case, stored as written without conversion.
        if (f[6].size() != 1 || std::string_view("EGBMegbm").find(f[6][0]) == std::string::npos) {
            Fail("language must be E, G, B or M");
        }
        entry.language = f[6];
        entry.germanDescription = Ansi(f[7], kMaxLongLine, "German description");
        entry.englishDescription = Ansi(f[8], kMaxLongLine, "English description");
        writer_.LastGame().entries.push_back(std::move(entry));
        // The count is checked after the push, so the 256th entry fails.
        if (writer_.LastGame().entries.size() > 255) {
            Fail("a game holds at most 255 entries");
        }
    }

    void AddRecord(std::string_view rest) {
        const std::vector<std::string> f = SplitFields(rest);
        if (f.size() != 3) {
            Fail("@record needs NAME | OFFSET | AUX");
        }
        // The name is limited and converted to code page 850, while offset and aux may take any
        // signed 32-bit value.
        writer_.AddRecord({AnsiToDos(Ansi(f[0], kMaxDirNameLength, "record name")),
                           DirField(Number(f[1], INT32_MIN, INT32_MAX)),
                           DirField(Number(f[2], INT32_MIN, INT32_MAX))});
    }

    // Accepts decimal, or hex after a leading "$", and the whole text must be consumed. "$FF"
    // gives 255, while "12a", "" and "$" fail. A value outside [low, high], or one too large for
    // int64, also fails. Every range passed in fits int32, so the cast keeps the value.
    std::int32_t Number(std::string_view text, std::int64_t low, std::int64_t high) const {
        const bool hex = text.starts_with('$');
        std::int64_t value = 0;
        const std::string_view digits = hex ? text.substr(1) : text;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < low || value > high) {
            Fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", found \"" + std::string(text) + "\"");
        }
        return static_cast<std::int32_t>(value);
    }

    std::string fileName_;
    // Incremented before each line is parsed, so the first line is 1 in messages.
    int lineNumber_ = 0;
    ModuleWriter writer_;
    // What the lines after a directive belong to.
    enum class Lines { None, Text, Archived, File };
    Lines inText_ = Lines::None;
    // Used only while inText_ is Archived.
    std::int32_t archivedEntry_ = 0;
    bool haveGame_ = false;
    std::string textLink_;
    std::vector<std::string> textLines_;
};

}  // namespace

ModuleWriter ParseModuleSource(const std::string& text, const std::string& fileName) {
    return Parser(fileName).Parse(text);
}

}  // namespace qvl
