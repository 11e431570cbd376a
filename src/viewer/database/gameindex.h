#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/gamelist.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/section.h"
#include "viewer/database/usermodules.h"

namespace qvl {

// The filter texts of the game list besides a search text.
inline constexpr std::string_view kNewGamesFilter = "!NEW";
inline constexpr std::string_view kUserGamesFilter = "!USR";

// The system whose games a list shows.
struct SystemSource {
    std::string name;
    std::string module;
};

// A user module of the program directory and the system its "[System]" key
// names ("<err>" when it has none).
struct UserModuleSystem {
    UserModule module;
    std::string system;
};

// The user modules of the program directory with their systems, read once
// for building the lists of several systems.
std::vector<UserModuleSystem> ReadUserModules(ModuleLibrary& library);

// Builds the game list of a system: the games of its module that the cheat
// language and the filter let through, then the games of the user modules
// that belong to it. When `collected` is given, the systems that user modules
// name but that are not this one are added to it (each once).
GameList BuildGameList(ModuleLibrary& library, const SystemSource& system, std::string_view filter,
                       CheatLanguage cheatlng, const std::vector<UserModuleSystem>& userModules,
                       std::vector<std::string>* collected = nullptr);
// The same with the user modules as they are now.
GameList BuildGameList(ModuleLibrary& library, const SystemSource& system, std::string_view filter,
                       CheatLanguage cheatlng);

// Image numbers of an entry row.
inline constexpr int kNoImage = -1;
inline constexpr int kRedCross = 2;

// One row of a game's entry list.
struct EntryRow {
    std::string caption;
    std::string description;
    std::string module;  // as the entry names it
    std::string link;
    std::string language;  // "E", "G" or "B"
    int tab = -1;          // 1 for the first entry tab; -1 when it cannot be shown
    int typeImage = kNoImage;
    int stateImage = kNoImage;
    int type = 0;
};

// A game's entries as the entry list and its tabs show them.
struct GameEntries {
    std::vector<EntryRow> rows;
    int tabCount = 0;
    int textTabCount = 0;  // tabs of entry types 1 and 5
};

// What decides which of a game's entries are listed and how.
struct EntryOptions {
    CheatLanguage cheatlng = CheatLanguage::English;
    bool discredz = false;      // credits are shown as plain text
    std::string noEntriesText;  // the description of the row of a game without entries
};

// Reads the entry list of the game of a game-list line.
GameEntries LoadEntries(ModuleLibrary& library, std::string_view gameLine,
                        const std::string& systemModule, const EntryOptions& options);

}  // namespace qvl
