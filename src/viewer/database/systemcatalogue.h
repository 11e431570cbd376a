#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "viewer/database/gameindex.h"
#include "viewer/database/gamelist.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/section.h"

namespace qvl {

// Which games a system's list shows.
enum class ListFilter : std::int32_t { AllGames = 0, NewGames = 1, Search = 2, UserGames = 3 };

// One shown system: one tab under the game list.
struct SystemRecord {
    std::string name;
    std::string germanDescription;
    std::string englishDescription;
    std::string issue;
    std::string shortIssue;
    std::string compilationDate;
    ListFilter listFilter = ListFilter::AllGames;
    std::string searchText;
    std::string module;
    GameList games;
    std::int32_t savedSelection = 0;
    std::int32_t savedTop = 0;
};

// A row of the preferences' lists of systems to show and to update.
struct SystemChoice {
    std::string name;
    std::string description;
    bool checked = true;

    bool operator==(const SystemChoice&) const = default;
};

// Whether the user lets a system be shown and updated.
struct SystemSwitches {
    bool show = true;
    bool update = true;
};

// What the catalogue needs to know of the user's settings.
struct CatalogueSettings {
    CheatLanguage cheatlng = CheatLanguage::English;
    // The interface language is the first of the language table: English
    // descriptions and issue keys.
    bool englishInterface = true;
    std::string startsys;
    // The switches the settings hold for the system of that name.
    std::function<SystemSwitches(const std::string& systemName)> systemSwitches;
};

struct SystemsCatalogue {
    static constexpr std::size_t kMaxSystems = 20;

    std::vector<SystemRecord> systems;  // in tab order
    std::vector<SystemChoice> showsys;
    std::vector<SystemChoice> updsys;
    std::vector<std::string> startChoices;
    std::size_t startSystem = 0;  // index into systems
};

// Reads "ßsystems" of systems.qvm and builds every shown system with its
// game list, then the systems that only user modules name.
SystemsCatalogue LoadSystems(ModuleLibrary& library, const CatalogueSettings& settings);

}  // namespace qvl
