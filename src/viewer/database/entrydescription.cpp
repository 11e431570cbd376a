/*
 * Reads a run of nine-line entry descriptions from the block reader in a fixed field order,
 * turning the fifth and sixth lines into numbers.
 */
#include "viewer/database/entrydescription.h"

#include <algorithm>

#include "common/number.h"

namespace qvl {

std::vector<EntryDescription> ReadEntryDescriptions(BlockReader& reader, EntryCount count) {
    std::vector<EntryDescription> entries;
    // The reservation is clamped to 0..256, so a negative or huge count from the file cannot
    // request an invalid or oversized buffer. A negative count simply reads nothing.
    entries.reserve(static_cast<std::size_t>(std::clamp(count.Value(), 0, 256)));
    const auto line = [&reader] { return reader.ReadLine(CheatLanguage::Both); };
    for (std::int32_t i = 0; i < count.Value(); ++i) {
        EntryDescription entry;
        entry.module = line();
        entry.link = line();
        entry.germanLabel = line();
        entry.englishLabel = line();
        entry.type = ReadNumber(line());
        entry.mark = ReadNumber(line());
        entry.language = line();
        entry.germanDescription = reader.ReadLongLine();
        entry.englishDescription = reader.ReadLongLine();
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace qvl
