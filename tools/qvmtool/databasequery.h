// What the commands on a whole database folder share: the library over the
// folder, the catalogue as the viewer loads it, and the folder's language.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "options.h"
#include "viewer/database/language.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/systemcatalogue.h"

namespace qvl {

// --cheatlng, --hide, --no-update and --startsys.
extern const std::set<std::string> kCatalogueOptions;
// Those and one more valued option of the command.
std::set<std::string> CatalogueOptionsAnd(const std::string& name);

// The folder as program directory, with its "modules/" as module directory.
ModuleLibrary DatabaseLibrary(const std::string& folder);

// The catalogue as the viewer loads it, with the settings given as options:
// --hide NAME ("Show" + NAME is "false"), --no-update NAME, --startsys NAME.
SystemsCatalogue LoadCatalogue(ModuleLibrary& library, const Options& options);

const SystemRecord& FindSystem(const SystemsCatalogue& catalogue, const std::string& utf8Name);

// The language the viewer would choose in the folder; null for a database
// without language modules.
std::unique_ptr<Language> DatabaseLanguage(const std::string& folder);

}  // namespace qvl
