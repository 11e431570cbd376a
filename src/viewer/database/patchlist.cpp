#include "viewer/database/patchlist.h"

namespace qvl {
namespace {

constexpr char kEndOfBlock = 0x1A;

// The text before the next "|", and the line after it.
std::string_view NextField(std::string_view& rest) {
    const std::size_t bar = rest.find('|');
    const std::string_view field = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    return field;
}

}  // namespace

PatchList ReadPatchList(ModuleLibrary& library, CheatLanguage cheatlng) {
    BlockReader reader = library.OpenBlock(kPatchModule, "Index");
    PatchList list;
    list.status = reader.ReadLongLine();
    if (reader.AtEnd()) {
        // A block of one line: its end flag closes the list.
        list.status.erase(list.status.find(kEndOfBlock));
        return list;
    }
    library.SectionState() = Section::AllLanguages;
    do {
        const std::string& line = reader.ReadLine(cheatlng);
        if (reader.Visible() && !line.empty()) {
            list.lines.push_back(line);
        }
    } while (!reader.AtEnd());
    return list;
}

PatchFields SplitPatchLine(std::string_view line) {
    PatchFields fields;
    fields.name = NextField(line);
    fields.file = NextField(line);
    fields.size = NextField(line);
    fields.date = line;
    return fields;
}

}  // namespace qvl
