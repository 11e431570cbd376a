/*
 * Builds the systems shown as tabs, and the preference lists of systems to show and update, from
 * the "systems" block of systems.qvm. Load reads the user modules, then walks the block's "ADD"
 * records. HandleRecord adds a tab for each shown system whose module is found, and passes
 * collected_ to BuildGameList for it. Names left in collected_ that have no tab are then added
 * with placeholder descriptions and GENIND.QVM, and the start tab is picked. result_ is filled
 * throughout and moved out at the end, so one loader serves one Load.
 */
#include "viewer/database/systemcatalogue.h"

#include <algorithm>

#include "common/casefold.h"

namespace qvl {
namespace {

constexpr std::string_view kCatalogueModule = "systems.qvm";
constexpr std::string_view kCatalogueLink = "systems";
constexpr std::string_view kUnknownSystem = "?";
constexpr std::string_view kCollectedModule = "GENIND.QVM";
constexpr std::string_view kNoGermanDescription =
    "Keine Beschreibung verf\xFC"
    "gbar";
constexpr std::string_view kNoEnglishDescription = "No description available";

struct CatalogueRecord {
    std::string name;
    std::string germanDescription;
    std::string englishDescription;
    std::string module;
};

class CatalogueLoader {
  public:
    CatalogueLoader(ModuleLibrary& library, const CatalogueSettings& settings)
        : library_(library), settings_(settings) {}

    SystemsCatalogue Load() {
        // This must come before ReadCatalogue, because AppendSystem passes userModules_ to
        // BuildGameList.
        userModules_ = ReadUserModules(library_);
        ReadCatalogue();
        // A collected name that already has a tab is dropped, compared without regard to case.
        std::erase_if(collected_, [this](const std::string& name) { return HasTab(name); });
        // Adding "?" here means systems is never empty after Load, so startSystem 0 always names a
        // tab.
        if (result_.systems.empty() && collected_.empty()) {
            collected_.emplace_back(kUnknownSystem);
        }
        // Collected systems come after the catalogue's and fall under the same limit of 20 tabs.
        for (const std::string& name : collected_) {
            AppendSystem({name, std::string(kNoGermanDescription),
                          std::string(kNoEnglishDescription), std::string(kCollectedModule)},
                         nullptr);
        }
        SelectStartSystem();
        return std::move(result_);
    }

  private:
    void ReadCatalogue() {
        // The section state is shared and carries over between blocks, so it is reset before
        // reading. Otherwise a marker left by an earlier block could hide these lines.
        library_.SectionState() = Section::AllLanguages;
        BlockReader reader = library_.OpenBlock(kCatalogueModule, kCatalogueLink);
        // A record cut off by the end of the block gets empty fields rather
        // than lines of whatever follows the block.
        const auto next = [&reader, this] {
            return reader.AtEnd() ? std::string() : reader.ReadLine(settings_.cheatlng);
        };
        while (!reader.AtEnd()) {
            // Any line other than "ADD", in any case, is skipped one at a time until the next
            // record starts.
            if (FoldAZ(next()) != "ADD") {
                continue;
            }
            CatalogueRecord record;
            record.name = next();
            record.germanDescription = next();
            record.englishDescription = next();
            record.module = next();
            HandleRecord(record);
        }
    }

    void HandleRecord(const CatalogueRecord& record) {
        const SystemSwitches switches = settings_.systemSwitches(record.name);
        const bool shown = switches.show;
        // A tab needs the system to be shown and its module found in the program or module
        // folders. The show list needs the program folder only, and every record gets an update
        // row.
        if (shown && library_.Locate(record.module, ModuleFolders::ProgramAndModules)) {
            AppendSystem(record, &collected_);
        }
        const std::string& description =
            settings_.englishInterface ? record.englishDescription : record.germanDescription;
        if (library_.Locate(record.module, ModuleFolders::ProgramOnly)) {
            result_.showsys.push_back({record.name, description, shown});
            if (shown) {
                result_.startChoices.push_back(record.name);
            }
        }
        result_.updsys.push_back({record.name, description, switches.update});
    }

    void AppendSystem(const CatalogueRecord& record, std::vector<std::string>* collecting) {
        // Past 20 tabs a system is ignored, and its game list and keys are never read.
        if (result_.systems.size() >= SystemsCatalogue::kMaxSystems) {
            return;
        }
        SystemRecord system;
        system.name = record.name;
        system.germanDescription = record.germanDescription;
        system.englishDescription = record.englishDescription;
        system.module = record.module;
        system.games = BuildGameList(library_, {system.name, system.module}, "", settings_.cheatlng,
                                     userModules_, collecting);
        const bool english = settings_.englishInterface;
        // The issue keys follow the interface language, as the descriptions do.
        system.issue = library_.ReadKeyValue(system.module, english ? "IssueE" : "IssueG");
        system.shortIssue = library_.ReadKeyValue(system.module, english ? "ShortE" : "ShortG");
        system.compilationDate = library_.ReadKeyValue(system.module, "CompDate");
        result_.systems.push_back(std::move(system));
    }

    bool HasTab(const std::string& name) const {
        return std::any_of(result_.systems.begin(), result_.systems.end(),
                           [&name](const SystemRecord& s) { return EqualsFoldAZ(s.name, name); });
    }

    // The name compare is exact, unlike HasTab. The last match wins, and with no match the first
    // tab is used.
    void SelectStartSystem() {
        result_.startSystem = 0;
        for (std::size_t i = 0; i < result_.systems.size(); ++i) {
            if (result_.systems[i].name == settings_.startsys) {
                result_.startSystem = i;
            }
        }
    }

    ModuleLibrary& library_;
    const CatalogueSettings& settings_;
    SystemsCatalogue result_;
    std::vector<UserModuleSystem> userModules_;
    std::vector<std::string> collected_;
};

}  // namespace

SystemsCatalogue LoadSystems(ModuleLibrary& library, const CatalogueSettings& settings) {
    return CatalogueLoader(library, settings).Load();
}

}  // namespace qvl
