/*
 * Writes and reads the four-line record file of the HTML export, and turns records and text
 * entries into the lines of the index and of data files. Records are written in two halves, game
 * and title first and link and mark later, and read back four lines at a time. Lines end with CRLF
 * on writing; reading strips the carriage return.
 */
#include "viewer/export/exportrecord.h"

#include "common/number.h"
#include "viewer/export/exportnames.h"
#include "viewer/textout/htmltext.h"

namespace qvl {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool ReadRecordLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // getline stops at "\n" only, so the "\r" of kLineEnd would otherwise stay in the line.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The lines of a text without its trailing empty ones.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // "a\n\nb\n\n" splits into "a", "", "b", ""; only the trailing empty line goes, the inner one
    // stays. Empty text gives no lines.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

}  // namespace

void WriteRecordHead(std::ostream& out, const ExportRecord& record) {
    out << record.game << kLineEnd << record.title << kLineEnd;
}

void WriteRecordTail(std::ostream& out, const ExportRecord& record) {
    out << record.link << kLineEnd << record.mark << kLineEnd;
}

std::vector<ExportRecord> ReadRecords(std::istream& in) {
    std::vector<ExportRecord> records;
    ExportRecord record;
    std::string mark;
    // Stops at the first record that lacks any of its four lines; record is reused, each read
    // overwriting the previous record's value.
    while (ReadRecordLine(in, record.game) && ReadRecordLine(in, record.title) &&
           ReadRecordLine(in, record.link) && ReadRecordLine(in, mark)) {
        record.mark = ReadNumber(mark);
        records.push_back(record);
    }
    return records;
}

std::string IndexDescription(const ExportRecord& record) {
    std::string description = record.game + " [" + record.title + "]";
    // Both checks can hold; the download prefix is then outermost, and the apostrophe replacement
    // runs on the prefixed text.
    if (Contains(record.link, "ext.cgi")) {
        description = "External Link: " + description;
    }
    if (Contains(record.link, "dl.cgi")) {
        description = "Download " + description;
    }
    ReplaceText(description, "'", "`");
    return description;
}

std::string IndexIcon(std::string_view link) {
    if (Contains(link, "ext.cgi")) {
        return "link.gif";
    }
    if (Contains(link, "dl.cgi")) {
        return Contains(link, "_html.zip") ? "html.gif" : "arc.gif";
    }
    return "txt.gif";
}

std::string IndexLine(const ExportRecord& record, bool nonewimg) {
    // Seven fields joined by "::"; the game and title pass through HtmlText, the link and
    // description do not, and the description follows a blank.
    return HtmlText(record.game) + "::" + IndexLetter(record.game) + "::" + HtmlText(record.title) +
           "::" + record.link + ":: " + IndexDescription(record) + "::" + IndexIcon(record.link) +
           "::" + std::to_string(nonewimg ? -1 : record.mark);
}

std::string DataFile(std::string_view game, std::string_view title, std::string_view text,
                     bool proportional) {
    const std::vector<std::string_view> lines = TextLines(text);
    std::string data = HtmlLine(std::string(game) + " [" + std::string(title) + "]");
    data += kLineEnd;
    data += std::to_string(lines.size());
    data += kLineEnd;
    // The type flag ends with a bare "\n", unlike the other lines.
    data += proportional ? "v\n" : "f\n";
    for (const std::string_view line : lines) {
        data += HtmlLine(line);
        data += kLineEnd;
    }
    return data;
}

}  // namespace qvl
