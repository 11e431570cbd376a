#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/database/blockreader.h"
#include "viewer/database/modulepositions.h"

namespace qvl {

// Entry types as a description's fifth line gives them.
enum class EntryType : std::int32_t {
    FixedText = 1,
    Archive = 2,
    HtmlArchive = 3,
    WebLink = 4,
    ProportionalText = 5,
    Credits = 6,
    PlainText = 7,
};

// One 9-line entry description, lines as read (Windows-1252); the numbers are
// read the way modules write numbers.
struct EntryDescription {
    std::string module;  // holds the entry's data
    std::string link;    // block name, URL or archive folder
    std::string germanLabel;
    std::string englishLabel;
    std::int32_t type = 0;
    std::int32_t mark = 0;  // 0 none, 1 first mark, 2 second mark
    std::string language;   // "E", "G", "B" or "M"
    std::string germanDescription;
    std::string englishDescription;
};

// Reads `count` descriptions in a row: lines 1 to 7 with the standard reader,
// 8 and 9 with the long-line reader.
std::vector<EntryDescription> ReadEntryDescriptions(BlockReader& reader, EntryCount count);

}  // namespace qvl
