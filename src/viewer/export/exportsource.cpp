/*
 * Sets up a private viewer stack for one system, then loads the catalogue with the named system
 * alone given the first switch and shows it. The controller is built from library_, rar_ and
 * view_, which are declared before it and so constructed first.
 */
#include "viewer/export/exportsource.h"

#include "common/codepage.h"
#include "common/ioerror.h"
#include "platform/folders.h"
#include "viewer/database/rarblocksource.h"

namespace qvl {

ExportSource::ExportSource(const ExportDatabase& database, const Language& language,
                           const std::string& systemName)
    : database_(database),
      language_(language),
      library_({database.programDir, ModuleDir(database.programDir), database.altModuleDir}),
      controller_(library_, language_, rar_, view_) {
    library_.SetArchiveBlockSource(MakeRarBlockSource(
        rar_, [this] { return database_.tempDir; }, [](bool) {}));
    ViewerOptions options;
    options.cheatlng = database.cheatlng;
    options.discredz = database.discredz;
    options.autotab = false;  // the export shows every tab itself
    options.htmlAsArchive = true;
    controller_.SetOptions(options);
    CatalogueSettings settings;
    settings.cheatlng = database.cheatlng;
    settings.startsys = systemName;
    settings.systemSwitches = [&systemName](const std::string& name) {
        return SystemSwitches{name == systemName, true};
    };
    controller_.LoadCatalogue(settings);
    const auto& systems = controller_.Catalogue().systems;
    // The first system with a matching name is shown; with none, the constructor throws and no
    // source exists.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].name == systemName) {
            controller_.ChangeSystem(i);
            return;
        }
    }
    throw IoError("No system named \"" + Utf8FromAnsi(systemName) + "\" in " + database.programDir);
}

}  // namespace qvl
