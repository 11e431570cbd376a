#include "viewer/database/entrydescription.h"

#include "common/number.h"

namespace qvl {

std::vector<EntryDescription> ReadEntryDescriptions(BlockReader& reader, int count) {
    std::vector<EntryDescription> entries;
    entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    const auto line = [&reader] { return reader.ReadLine(CheatLanguage::Both); };
    for (int i = 0; i < count; ++i) {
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
