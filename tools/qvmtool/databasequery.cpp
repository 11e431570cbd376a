/*
 * Builds what the database commands share from their options: a module library over the folder,
 * the systems catalogue loaded with the viewer's settings, a system found by its tab name, and the
 * folder's language. Option values arrive as UTF-8 and are converted to ANSI before they are
 * compared with database names.
 */
#include "databasequery.h"

#include "commands.h"
#include "common/codepage.h"
#include "common/fatalerror.h"
#include "common/paths.h"

namespace qvl {

const std::set<std::string> kCatalogueOptions = {"cheatlng", "hide", "no-update", "startsys"};

std::set<std::string> CatalogueOptionsAnd(const std::string& name) {
    std::set<std::string> options = kCatalogueOptions;
    options.insert(name);
    return options;
}

ModuleLibrary DatabaseLibrary(const std::string& folder) {
    const std::string dir = WithTrailingSlash(folder);
    return ModuleLibrary({dir, dir + "modules/", ""});
}

// Names given several times with --hide or --no-update collapse into one set element each, and a
// system named in neither set is both shown and updated.
SystemsCatalogue LoadCatalogue(ModuleLibrary& library, const Options& options) {
    std::set<std::string> hidden;
    for (const std::string& name : options.Values("hide")) {
        hidden.insert(AnsiFromUtf8(name));
    }
    std::set<std::string> notUpdated;
    for (const std::string& name : options.Values("no-update")) {
        notUpdated.insert(AnsiFromUtf8(name));
    }
    CatalogueSettings settings;
    settings.cheatlng = options.CheatLng();
    settings.startsys = AnsiFromUtf8(options.Value("startsys").value_or(""));
    // The lambda captures both sets by value, so the callback still holds its own copies if
    // LoadSystems keeps it after this function returns.
    settings.systemSwitches = [hidden, notUpdated](const std::string& systemName) {
        return SystemSwitches{!hidden.contains(systemName), !notUpdated.contains(systemName)};
    };
    return LoadSystems(library, settings);
}

// Compares after converting the argument to ANSI, and the first of several tabs with the same name
// wins. No match raises UsageError, which main reports with exit status 2.
const SystemRecord& FindSystem(const SystemsCatalogue& catalogue, const std::string& utf8Name) {
    const std::string name = AnsiFromUtf8(utf8Name);
    for (const SystemRecord& system : catalogue.systems) {
        if (system.name == name) {
            return system;
        }
    }
    throw UsageError("no system tab named \"" + utf8Name + "\"");
}

// Only a FatalError from the search counts as "no language modules" and gives null. Any other
// exception propagates to the caller.
std::unique_ptr<Language> DatabaseLanguage(const std::string& folder) {
    auto language = std::make_unique<Language>(WithTrailingSlash(folder));
    try {
        language->FindLanguageModules({});
    } catch (const FatalError&) {
        return nullptr;
    }
    return language;
}

}  // namespace qvl
