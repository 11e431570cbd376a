#pragma once

#include <string>

#include "rar/trar.h"
#include "viewer/database/language.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/export/panelrecorder.h"
#include "viewer/maincontrol/maincontroller.h"

namespace qvl {

// The database as the viewer's settings show it.
struct ExportDatabase {
    std::string programDir;  // with a trailing "/"
    std::string altModuleDir;
    std::string tempDir;  // where archived text blocks are unpacked
    CheatLanguage cheatlng = CheatLanguage::English;
    bool discredz = false;
};

// The main window's logic over one system, for the HTML export: its own
// module library, archive component and controller, so that the export can
// run on a thread of its own while the viewer's window stays as it is. Games
// and entries come out exactly as the viewer shows them.
class ExportSource {
  public:
    // Reads the catalogue with only the system `systemName` (Windows-1252)
    // shown and shows it; FatalError or IoError when the database cannot be
    // read, IoError when no system has that name.
    ExportSource(const ExportDatabase& database, const Language& language,
                 const std::string& systemName);
    ExportSource(const ExportSource&) = delete;
    ExportSource& operator=(const ExportSource&) = delete;

    MainController& Controller() { return controller_; }
    const EntryPanel& Panel() const { return view_.Panel(); }
    const Language& Lang() const { return language_; }
    const ExportDatabase& Database() const { return database_; }

  private:
    ExportDatabase database_;
    const Language& language_;
    ModuleLibrary library_;
    TRAR rar_;
    PanelRecorder view_;
    MainController controller_;
};

}  // namespace qvl
