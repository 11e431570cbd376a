#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/readonlyfile.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/modulepositions.h"

namespace qvl {

// Where a module file that entries name was found. The module directory is
// not searched: a module there counts as missing.
enum class ModulePlace { ProgramDir, AltModuleDir, Missing };

// The counters of one module file or of a total, in the columns' order:
// German, English, Total, Upd., Texts, Archives, HTML, Links.
struct EntryCounts {
    enum Column { German, English, Total, Updated, Texts, Archives, Html, Links, kColumns };
    std::array<std::int64_t, kColumns> values{};

    EntryCounts& operator+=(const EntryCounts& other);
    bool operator==(const EntryCounts&) const = default;
};

struct ModuleCount {
    std::string file;  // the module line in upper case + ".QVM"
    ModulePlace place = ModulePlace::Missing;
    EntryCounts counts;
};

// What a scan of a system's entry list found. Entries whose module line is a
// file name with an extension count nowhere. An empty module line counts for
// the module before it; on the very first entry there is none, and the entry
// counts only in `all`.
struct ModuleStatistics {
    std::vector<ModuleCount> modules;  // in the order met
    EntryCounts present;               // modules in the program or alternate directory
    EntryCounts all;
};

// The entry list of a system's module as the "subindex" record gives it, in
// the copy of the module in the program directory.
struct EntryListSource {
    std::shared_ptr<const ReadOnlyFile> file;
    ByteOffset offset;
    EntryCount count;
};

// Looks up "subindex" (fatal when the module or the record is missing) and
// opens the module from the program directory: an IoError when it is not
// there.
EntryListSource FindEntryList(ModuleLibrary& library, std::string_view systemModule);

// Reads every entry of the list once and counts; `places` say where the
// module files are looked for. Safe on any thread: it reads only the file it
// is given. Stops early, with what it counted so far, once `stop` answers
// true. A list that runs past the end of the file is a ModuleFormatError.
ModuleStatistics CountModuleEntries(const EntryListSource& source, const ModulePlaces& places,
                                    const std::function<bool()>& stop = {});

// One row of the statistics table.
struct StatisticsRow {
    std::string caption;  // " " + module file, or a total's language text
    int placeText = 0;    // language string of the second column; 0 for "-"
    int stateImage = -1;  // -1 for none
    EntryCounts counts;
};

// Language strings of the rows.
inline constexpr int kPlaceProgramDir = 1141;
inline constexpr int kPlaceMissing = 1142;
inline constexpr int kPlaceAltModuleDir = 1143;
inline constexpr int kPresentTotal = 1144;
inline constexpr int kAllTotal = 1145;

// The module rows and the two totals, ordered by caption as the table keeps
// them (module captions start with a blank, so they come first).
std::vector<StatisticsRow> StatisticsRows(const ModuleStatistics& statistics,
                                          const std::string& presentCaption,
                                          const std::string& allCaption);

}  // namespace qvl
