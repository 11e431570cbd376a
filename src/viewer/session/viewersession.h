#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"
#include "rar/trar.h"
#include "viewer/database/language.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/rarblocksource.h"
#include "viewer/maincontrol/maincontroller.h"
#include "viewer/preferences/prompter.h"
#include "viewer/preferences/settingsstore.h"
#include "viewer/preferences/settingswindows.h"

namespace qvl {

// How the viewer was started.
struct StartOptions {
    std::string programDir;         // with a trailing "/"
    std::string firstArgument;      // the first command-line argument, or empty
    std::string programFile;        // the running program; read-only on the CD edition
    std::string updateSource = {};  // the folder to install module updates from, or empty
};

// What the viewer works with, made before any window: the module library, the
// interface language, the archive component, the settings store, the main
// controller and the temporary folders. Windows show it and pass the user's
// actions on; they never make any of these themselves.
class ViewerSession : private SettingsWindows {
  public:
    // Fixes the folders, checks the required modules and loads the language;
    // FatalError when the viewer cannot work.
    ViewerSession(StartOptions options, SettingsContext context, Prompter& prompter);
    ~ViewerSession() override;

    // The main window, once, before Start.
    void AttachWindows(MainView& view, SettingsWindows& windows);

    // The first show: first-start check, settings, systems catalogue and the
    // start system's first game.
    void Start(const DecompressingNotice& decompressing);
    bool Started() const { return started_; }
    // Saves the settings and removes the temporary folders; once.
    void Close();
    // The module folders and the controller take up the settings again
    // after the user changed them.
    void ApplyOptions();

    const StartOptions& Options() const { return options_; }
    ModuleLibrary& Library() { return library_; }
    const Language& Lang() const { return language_; }
    Language& Lang() { return language_; }
    TRAR& Rar() { return rar_; }
    Prompter& Prompt() { return prompter_; }
    SettingsStore& Store() { return store_; }
    const Settings& Values() const { return store_.Values(); }
    MainController& Controller() { return *controller_; }
    const MainController& Controller() const { return *controller_; }
    // The program file is read-only: updates cannot be installed.
    bool CdEdition() const { return cdEdition_; }

    // The settings key's registry for work off the window's thread (the
    // update installation), apart from the store's own.
    std::unique_ptr<Registry> OpenSettingsRegistry() const { return std::make_unique<Registry>(); }

    // The temporary directory, with a trailing "/". An IoError when it cannot
    // be used: only the operations that need it fail, the viewer goes on.
    std::string TempDir() const;

  private:
    void ShowFirstStartDialog() override;
    void ApplyLanguage() override;
    CatalogueSettings CatalogueSettingsNow();

    StartOptions options_;
    Prompter& prompter_;
    ModuleLibrary library_;
    Language language_;
    TRAR rar_;
    SettingsStore store_;
    SettingsWindows* windows_ = nullptr;
    std::unique_ptr<MainController> controller_;
    bool cdEdition_ = false;
    bool started_ = false;
};

}  // namespace qvl
