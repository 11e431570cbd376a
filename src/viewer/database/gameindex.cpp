/*
 * Builds a system's game list from its module and from the user modules that name that system, and
 * turns one game-list line back into the rows of that game's entry list. Unfiltered lists walk the
 * module's game index. Filtered lists use the folded-name index that ModuleLibrary provides per
 * module. LoadEntries parses the line's hidden tail and opens the module at the entry-list
 * position. It reads the descriptions and expands each into zero, one or two rows under the cheat
 * language. Rows whose module file is missing get the red cross, and the remaining rows are
 * numbered as tabs.
 */
#include "viewer/database/gameindex.h"

#include <algorithm>

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/ioerror.h"
#include "viewer/database/entrydescription.h"

namespace qvl {
namespace {

constexpr std::string_view kNoSystem = "<err>";
constexpr std::string_view kDefaultUserSystem = "PC";

// Both lets every game through, while German and English each need their flag bit. A value outside
// the three cases falls through to false.
bool LanguageAllows(std::uint16_t flags, CheatLanguage cheatlng) {
    switch (cheatlng) {
        case CheatLanguage::Both:
            return true;
        case CheatLanguage::German:
            return (flags & kHasGerman) != 0;
        case CheatLanguage::English:
            return (flags & kHasEnglish) != 0;
    }
    return false;
}

// Whether a game of the system module is listed at all under the language.
bool Listable(const unsigned char* game, CheatLanguage cheatlng) {
    // A game with an empty name is never listed, whatever its flags.
    return LanguageAllows(RawGameFlags(game), cheatlng) && !RawGameName(game).empty();
}

void AddAllSystemGames(ModuleLibrary& library, const SystemSource& system, CheatLanguage cheatlng,
                       GameList& list) {
    const auto games = library.GameIndex(system.module);
    const std::uint32_t module = list.AddSystemModule(games);
    // Reserves the module's full game count, since without a filter only the language and
    // empty-name checks can drop a game.
    list.Reserve(games->size());
    for (std::size_t i = 0; i < games->size(); ++i) {
        if (Listable(games->Raw(i), cheatlng)) {
            list.Append(module, i);
        }
    }
}

// A filter is applied to names converted and folded once per module, since
// users search one system again and again.
void AddFilteredSystemGames(ModuleLibrary& library, const SystemSource& system,
                            std::string_view filter, CheatLanguage cheatlng, GameList& list) {
    // FoldAZ folds the filter the same way as the indexed names, so "mario" matches a stored
    // "Super Mario". The "!NEW" text itself is also searched for as a substring.
    const std::string folded = FoldAZ(filter);
    const bool newGames = filter == kNewGamesFilter;
    const auto index = library.SearchableGameIndex(system.module);
    const GameRecords& games = *index->Records();
    const std::uint32_t module = list.AddSystemModule(index->Records());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const unsigned char* game = games.Raw(i);
        if (!Listable(game, cheatlng)) {
            continue;
        }
        const std::string_view name = index->FoldedName(i);
        // A system game passes if its folded name starts with "!", or the news filter is on and
        // its news bits are set, or its name contains the folded filter.
        if (name.starts_with('!') || (newGames && (RawGameFlags(game) & kNewsMask) != 0) ||
            name.find(folded) != std::string_view::npos) {
            list.Append(module, i);
        }
    }
}

void AddSystemGames(ModuleLibrary& library, const SystemSource& system, std::string_view filter,
                    CheatLanguage cheatlng, GameList& list) {
    // An empty filter takes the path that needs no folded-name index.
    if (filter.empty()) {
        AddAllSystemGames(library, system, cheatlng, list);
    } else {
        AddFilteredSystemGames(library, system, filter, cheatlng, list);
    }
}

// A user module without a "System" key is shown only under the system named "PC".
bool BelongsTo(const std::string& userSystem, const std::string& systemName) {
    return userSystem == systemName ||
           (userSystem == kNoSystem && systemName == kDefaultUserSystem);
}

// User games get no cheat-language or empty-name check, so every record of a matching user module
// can be listed.
void AddUserGames(ModuleLibrary& library, const UserModule& module, std::string_view filter,
                  GameList& list) {
    const auto games = library.GameIndex(module.fileName);
    const std::uint32_t source = list.AddUserModule(games, module.suffix);
    if (filter.empty() || filter == kUserGamesFilter) {
        for (std::size_t i = 0; i < games->size(); ++i) {
            list.Append(source, i);
        }
        return;
    }
    // A search, or the news filter, which lists only the "!" games of a user
    // module.
    const auto index = library.SearchableGameIndex(module.fileName);
    const std::string folded = FoldAZ(filter);
    // For "!NEW" there is no substring test, so only games whose names start with "!" pass.
    const bool search = filter != kNewGamesFilter;
    for (std::size_t i = 0; i < games->size(); ++i) {
        const std::string_view name = index->FoldedName(i);
        if (name.starts_with('!') || (search && name.find(folded) != std::string_view::npos)) {
            list.Append(source, i);
        }
    }
}

}  // namespace

std::vector<UserModuleSystem> ReadUserModules(ModuleLibrary& library) {
    std::vector<UserModuleSystem> modules;
    for (UserModule& module : FindUserModules(library.Places().programDir)) {
        std::string system = library.ReadKeyValue(module.fileName, "System");
        modules.push_back({std::move(module), std::move(system)});
    }
    return modules;
}

GameList BuildGameList(ModuleLibrary& library, const SystemSource& system, std::string_view filter,
                       CheatLanguage cheatlng, const std::vector<UserModuleSystem>& userModules,
                       std::vector<std::string>* collected) {
    GameList list;
    AddSystemGames(library, system, filter, cheatlng, list);
    for (const auto& [module, userSystem] : userModules) {
        // A module of another system is skipped here, and its system is recorded once. Modules
        // without a system are never recorded, because they belong to "PC".
        if (!BelongsTo(userSystem, system.name)) {
            if (collected && userSystem != kNoSystem &&
                std::find(collected->begin(), collected->end(), userSystem) == collected->end()) {
                collected->push_back(userSystem);
            }
            continue;
        }
        AddUserGames(library, module, filter, list);
    }
    return list;
}

GameList BuildGameList(ModuleLibrary& library, const SystemSource& system, std::string_view filter,
                       CheatLanguage cheatlng) {
    // This overload reads the user modules afresh on every call. The other overload lets one read
    // serve several systems.
    return BuildGameList(library, system, filter, cheatlng, ReadUserModules(library));
}

namespace {

// The rows one entry description gives under the cheat language.
void AddRows(const EntryDescription& entry, int type, const EntryOptions& options,
             std::vector<EntryRow>& rows) {
    // Only the German label loses a trailing "*"; the English label is used as it stands.
    std::string germanLabel = entry.germanLabel;
    if (!germanLabel.empty() && germanLabel.back() == '*') {
        germanLabel.pop_back();
    }
    // The language letter is folded, so "m" is treated like "M".
    const std::string language = FoldAZ(entry.language);
    const CheatLanguage cheatlng = options.cheatlng;
    const auto row = [&](std::string caption, const std::string& description,
                         std::string rowLanguage) {
        EntryRow r;
        r.caption = std::move(caption);
        r.description = description;
        r.module = entry.module;
        r.link = entry.link;
        r.language = std::move(rowLanguage);
        r.type = type;
        // Type 1 gets image 0, type 7 gets image 6.
        r.typeImage = type - 1;
        // Mark 0 gives -1 (no image), 1 gives 0, 2 gives 1, and anything above 2 gives the red
        // cross. A negative mark also gives -1 through the max.
        r.stateImage = entry.mark > 2 ? kRedCross : std::max(entry.mark - 1, kNoImage);
        rows.push_back(std::move(r));
    };
    const bool german = cheatlng == CheatLanguage::German;
    const bool english = cheatlng == CheatLanguage::English;
    // Under Both, an "M" entry yields two rows: the German one captioned "(D)" with language "G",
    // then the English one captioned "(E)" with language "E".
    if (language == "M" && cheatlng == CheatLanguage::Both) {
        row(germanLabel + " (D)", entry.germanDescription, "G");
        row(entry.englishLabel + " (E)", entry.englishDescription, "E");
        return;
    }
    // "B" is always listed, "E" unless the language is German, and "G" unless it is English. Any
    // other letter, or an empty one, yields no row.
    const bool listed = language == "B" || (language == "E" && !german) ||
                        (language == "G" && !english) || language == "M";
    if (!listed) {
        return;
    }
    // An "M" entry shown in a single language takes that language's code. Other entries keep their
    // own letter.
    std::string rowLanguage = language == "M" ? (english ? "E" : "G") : language;
    if (english) {
        row(entry.englishLabel, entry.englishDescription, rowLanguage);
    } else if (german) {
        row(germanLabel, entry.germanDescription, rowLanguage);
    } else {
        // Under Both, the suffix marks which language a single-language entry is in, and a "B"
        // entry gets the bare German label. In every Both case the German description is used.
        const std::string caption = language == "G"   ? germanLabel + " (D)"
                                    : language == "E" ? entry.englishLabel + " (E)"
                                                      : germanLabel;
        row(caption, entry.germanDescription, rowLanguage);
    }
}

}  // namespace

GameEntries LoadEntries(ModuleLibrary& library, std::string_view gameLine,
                        const std::string& systemModule, const EntryOptions& options) {
    GameLocation location;
    if (!ParseGameLine(gameLine, location)) {
        // The line's text is converted to UTF-8 only for the message.
        throw IoError("Damaged game list line: " + Utf8FromAnsi(gameLine));
    }
    const std::string module =
        location.userGame ? UserModuleName(location.userSuffix) : systemModule;
    // A user game's entries come from the user module named by its suffix. Other games come from
    // the system module passed in.
    BlockReader reader = library.OpenAt(module, ByteOffsetOf(location.position));

    GameEntries entries;
    for (const EntryDescription& entry : ReadEntryDescriptions(reader, location.count)) {
        int type = entry.type;
        // The swap happens before AddRows, so the row's type and type image already show fixed
        // text.
        if (type == static_cast<int>(EntryType::Credits) && options.discredz) {
            type = static_cast<int>(EntryType::FixedText);
        }
        // Remembering the first new row limits the red-cross marking to the rows of this entry.
        const std::size_t first = entries.rows.size();
        AddRows(entry, type, options, entries.rows);
        // Web-link entries skip the module-file check. For every other type, a module that Locate
        // cannot find marks the rows as missing.
        const bool missing = type != static_cast<int>(EntryType::WebLink) &&
                             !library.Locate(ModuleFileName(entry.module));
        for (std::size_t i = first; missing && i < entries.rows.size(); ++i) {
            entries.rows[i].stateImage = kRedCross;
        }
    }
    // A game with no displayable rows gets one placeholder row. Its tab stays -1 and tabCount
    // stays 0.
    if (entries.rows.empty()) {
        EntryRow none;
        none.caption = "-";
        none.description = options.noEntriesText;
        none.module = "-";
        none.stateImage = kRedCross;
        entries.rows.push_back(std::move(none));
        return entries;
    }
    // Red-crossed rows keep tab -1. For example, rows of fixed text, a red cross and proportional
    // text get tabs 1, -1 and 2, with tabCount 2 and textTabCount 2.
    for (EntryRow& row : entries.rows) {
        if (row.stateImage == kRedCross) {
            continue;
        }
        if (row.type == static_cast<int>(EntryType::FixedText) ||
            row.type == static_cast<int>(EntryType::ProportionalText)) {
            ++entries.textTabCount;
        }
        row.tab = ++entries.tabCount;
    }
    return entries;
}

}  // namespace qvl
