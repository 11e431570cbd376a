/*
 * Counts the entries of a system's entry list per module file and in two totals, then turns the
 * counts into table rows. FindEntryList finds the "subindex" record, opens the module's
 * program-directory copy and checks that the list's offset lies inside it. CountModuleEntries then
 * reads each entry's lines with a BlockReader. ModuleGrouping turns the entry's module line into
 * an index in statistics.modules, adding a module and finding where its file is the first time it
 * is named. CountsOf turns type, mark and language into counters, and Add folds them into the
 * module, `present` and `all`. StatisticsRows makes one row per module plus the two totals.
 */
#include "viewer/database/modulestatistics.h"

#include <algorithm>
#include <unordered_map>

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/ioerror.h"
#include "common/number.h"
#include "common/paths.h"
#include "viewer/database/moduleformaterror.h"

namespace qvl {
namespace {

// How often a scan asks whether it should stop.
constexpr std::int32_t kStopCheckEvery = 4096;

// An empty folder is never searched. The exact path is tried first, and FindFileNoCase is called
// only when it has no identity.
bool ExistsIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return false;
    }
    FileIdentity identity;
    return StatIdentity(JoinPath(folder, name), identity) || FindFileNoCase(folder, name);
}

ModulePlace PlaceOf(const ModulePlaces& places, const std::string& ansiName) {
    const std::string name = Utf8FromAnsi(ansiName);
    // A name holding a path separator is never looked up, so it is reported missing rather than
    // resolved outside the two folders.
    if (name.find_first_of("/\\") != std::string::npos) {
        return ModulePlace::Missing;
    }
    // The program directory is asked first, so a module present in both folders counts as
    // ProgramDir.
    if (ExistsIn(places.programDir, name)) {
        return ModulePlace::ProgramDir;
    }
    return ExistsIn(places.altModuleDir, name) ? ModulePlace::AltModuleDir : ModulePlace::Missing;
}

// The counters one entry adds, from its type, mark and language line.
EntryCounts CountsOf(std::int32_t type, std::int32_t mark, std::string_view language) {
    EntryCounts counts;
    auto& v = counts.values;
    // Types 1 and 5 both count as Texts. Any other type still adds to Total, and to Updated and
    // the language columns when they apply.
    switch (type) {
        case 1:
        case 5:
            ++v[EntryCounts::Texts];
            break;
        case 2:
            ++v[EntryCounts::Archives];
            break;
        case 3:
            ++v[EntryCounts::Html];
            break;
        case 4:
            ++v[EntryCounts::Links];
            break;
        default:
            break;
    }
    if (mark > 0) {
        ++v[EntryCounts::Updated];
    }
    // Only a one-character language line counts, folded so "e" and "E" match. "b" adds 1 to both
    // English and German, while "EG" adds to neither.
    const char letter = language.size() == 1 ? FoldAZ(language[0]) : '\0';
    const bool both = letter == 'B' || letter == 'M';
    v[EntryCounts::English] += both || letter == 'E' ? 1 : 0;
    v[EntryCounts::German] += both || letter == 'G' ? 1 : 0;
    ++v[EntryCounts::Total];
    return counts;
}

// Which module an entry counts for as the scan goes: none yet, none (a file
// name with an extension), or a module of the list.
class ModuleGrouping {
  public:
    explicit ModuleGrouping(const ModulePlaces& places) : places_(places) {}

    // The module of an entry with this module line, kNowhere or kTotalsOnly.
    // An empty line keeps the module of the entry before; before the first
    // module it counts for the totals alone.
    std::size_t For(std::string_view line, ModuleStatistics& statistics) {
        if (line.empty()) {
            return current_;
        }
        // Entries of one module mostly follow each other.
        if (line == lastLine_) {
            return current_;
        }
        // This is stored before the extension check, so a run of equal file-name lines also
        // returns kNowhere at once.
        lastLine_ = line;
        if (line.find('.') != std::string_view::npos) {
            current_ = kNowhere;
            return current_;
        }
        // The line is folded, so "abc" and "ABC" share one ModuleCount. With lines "abc", "x.txt",
        // "ABC", the third finds "ABC.QVM" in index_ and is neither added again nor located again.
        const std::string file = FoldAZ(line) + ".QVM";
        const auto [known, added] = index_.try_emplace(file, statistics.modules.size());
        if (added) {
            statistics.modules.push_back({file, PlaceOf(places_, file), {}});
        }
        current_ = known->second;
        return current_;
    }

    // Both sentinels sit at the top of the size_t range, where no index into modules can reach.
    static constexpr std::size_t kTotalsOnly = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-2);

  private:
    const ModulePlaces& places_;
    std::unordered_map<std::string, std::size_t> index_;
    std::string lastLine_;  // the last module line that was not empty
    // Until the first non-empty module line, entries go to the totals alone.
    std::size_t current_ = kTotalsOnly;
};

// kNowhere adds to nothing, and kTotalsOnly adds only to `all`. A module's counts reach `present`
// only when its file was found in one of the two folders.
void Add(ModuleStatistics& statistics, std::size_t module, const EntryCounts& counts) {
    if (module == ModuleGrouping::kNowhere) {
        return;
    }
    statistics.all += counts;
    if (module == ModuleGrouping::kTotalsOnly) {
        return;
    }
    ModuleCount& count = statistics.modules[module];
    count.counts += counts;
    if (count.place != ModulePlace::Missing) {
        statistics.present += counts;
    }
}

}  // namespace

// Adds column by column, every column including Total.
EntryCounts& EntryCounts::operator+=(const EntryCounts& other) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] += other.values[i];
    }
    return *this;
}

EntryListSource FindEntryList(ModuleLibrary& library, std::string_view systemModule) {
    const BlockLocation location = library.FindBlock(systemModule, "subindex", true);
    const auto path = library.Locate(systemModule, ModuleFolders::ProgramOnly);
    // The list is read only from the program-directory copy, so a module found anywhere else still
    // fails here.
    if (!path) {
        throw IoError("Cannot open file " + Utf8FromAnsi(systemModule) +
                      ": it is not in the program folder");
    }
    auto file = std::make_shared<const ReadOnlyFile>(*path);
    const ByteOffset offset = ByteOffsetOf(FieldAs<BytePosition>(location.offset));
    // An offset equal to the file size passes this check. A non-zero count then fails on the first
    // entry in CountModuleEntries.
    if (offset < ByteOffset(0) || offset.Value() > file->Size()) {
        throw ModuleFormatError("the entry list lies outside the file", file->Path());
    }
    return {std::move(file), offset, FieldAs<EntryCount>(location.aux)};
}

ModuleStatistics CountModuleEntries(const EntryListSource& source, const ModulePlaces& places,
                                    const std::function<bool()>& stop) {
    ModuleStatistics statistics;
    ModuleGrouping grouping(places);
    // The entries count whatever language they are in: the reader's sections
    // are its own and its visibility is not asked.
    Section section = Section::AllLanguages;
    BlockReader reader(source.file, source.offset.Value(), section);
    const auto line = [&reader]() -> const std::string& {
        return reader.ReadLine(CheatLanguage::Both);
    };
    // The position is checked before each entry, so a list cut off inside an entry is caught only
    // at the start of the next one.
    for (std::int32_t i = 0; i < source.count.Value(); ++i) {
        if (reader.Position() >= source.file->Size()) {
            throw ModuleFormatError("the entry list runs past the end of the file",
                                    source.file->Path());
        }
        // Stop is asked at entries 0, 4096, 8192 and so on, and only when a callback was given.
        // Breaking returns the counts of the entries read so far.
        if (i % kStopCheckEvery == 0 && stop && stop()) {
            break;
        }
        // Each entry is nine lines in a fixed order. All of them are read even when the entry
        // counts nowhere, so that the reader stays on entry boundaries.
        const std::size_t module = grouping.For(line(), statistics);
        line();  // link
        line();  // German label
        line();  // English label
        const std::int32_t type = ReadNumber(line());
        const std::int32_t mark = ReadNumber(line());
        // The long line after the mark is the language line that CountsOf reads.
        const EntryCounts counts = CountsOf(type, mark, reader.ReadLongLine());
        reader.ReadLongLine();  // German description
        reader.ReadLongLine();  // English description
        Add(statistics, module, counts);
    }
    return statistics;
}

std::vector<StatisticsRow> StatisticsRows(const ModuleStatistics& statistics,
                                          const std::string& presentCaption,
                                          const std::string& allCaption) {
    std::vector<StatisticsRow> rows;
    for (const ModuleCount& module : statistics.modules) {
        // Rows start as found in the program directory with no state image. A missing module gets
        // image 0 and one in the alternate directory gets image 1.
        StatisticsRow row{" " + module.file, kPlaceProgramDir, -1, module.counts};
        if (module.place == ModulePlace::Missing) {
            row.placeText = kPlaceMissing;
            row.stateImage = 0;
        } else if (module.place == ModulePlace::AltModuleDir) {
            row.placeText = kPlaceAltModuleDir;
            row.stateImage = 1;
        }
        rows.push_back(std::move(row));
    }
    // The totals take placeText 0, which the table shows as "-".
    rows.push_back({presentCaption, 0, -1, statistics.present});
    rows.push_back({allCaption, 0, -1, statistics.all});
    // The sort is stable, so rows with equal captions keep the order they were added in.
    std::stable_sort(rows.begin(), rows.end(), [](const StatisticsRow& a, const StatisticsRow& b) {
        return a.caption < b.caption;
    });
    return rows;
}

}  // namespace qvl
