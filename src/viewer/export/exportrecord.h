// What the HTML export keeps of each entry it exports, and the lines it makes
// of that. Texts are Windows-1252 bytes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

// One exported entry of the record file.
struct ExportRecord {
    std::string game;
    std::string title;  // the entry's tab caption
    std::string link;
    int mark = -1;  // -1 no mark, 0 first mark, 1 second mark

    bool operator==(const ExportRecord&) const = default;
};

// The record file holds four lines per entry.
void WriteRecordHead(std::ostream& out, const ExportRecord& record);
void WriteRecordTail(std::ostream& out, const ExportRecord& record);
// Reads a record file back; an incomplete last record is left out.
std::vector<ExportRecord> ReadRecords(std::istream& in);

// The export index's line of a record, without its line end. With `nonewimg`
// every line ends with -1.
std::string IndexLine(const ExportRecord& record, bool nonewimg);

// The description an index line gives: "game [title]", marked as a download
// or an external link by the link, apostrophes as "`".
std::string IndexDescription(const ExportRecord& record);

// The icon an index line names for the kind of link.
std::string IndexIcon(std::string_view link);

// The bytes of a text entry's data file. Trailing empty lines of `text`
// (lines each ended by "\n") are dropped first.
std::string DataFile(std::string_view game, std::string_view title, std::string_view text,
                     bool proportional);

}  // namespace qvl
