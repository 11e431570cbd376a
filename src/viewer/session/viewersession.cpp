/*
 * Builds the viewer's core objects in member order, refuses to start without the two required
 * modules, then runs start-up in a fixed order: first-start check, settings load, options, search
 * history, archive block source, catalogue. Close undoes this once: it stores the search history,
 * saves the settings and removes the temporary subfolders. The session also stands in as the
 * store's SettingsWindows, passing calls on to the real windows only after AttachWindows has run.
 */
#include "viewer/session/viewersession.h"

#include <sys/stat.h>

#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "platform/deletetree.h"
#include "platform/folders.h"
#include "viewer/archive/htmlarchive.h"

namespace qvl {
namespace {

// The CD edition runs from a program file that nobody may write.
bool WriteProtected(const std::string& programFile) {
    // A failed stat counts as writable, so a missing program file never turns on the read-only
    // behaviour.
    struct stat info {};
    return ::stat(programFile.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

// Members are built in declaration order; store_ takes language_, prompter_ and this, so those
// must be declared before it.
ViewerSession::ViewerSession(StartOptions options, SettingsContext context, Prompter& prompter)
    : options_(std::move(options)),
      prompter_(prompter),
      library_({options_.programDir, ModuleDir(options_.programDir), {}}),
      language_(options_.programDir),
      store_(std::move(context), language_, prompter_, *this),
      cdEdition_(WriteProtected(options_.programFile)) {
    if (!library_.Locate("systems.qvm", ModuleFolders::ProgramAndModules)) {
        throw FatalError("Couldn't open SYSTEMS.QVM");
    }
    if (!library_.Locate("genind.qvm", ModuleFolders::ProgramAndModules)) {
        throw FatalError("Couldn't find GENIND.QVM");
    }
    language_.FindLanguageModules(LanguageChoiceFromSystem());
}

ViewerSession::~ViewerSession() = default;

void ViewerSession::AttachWindows(MainView& view, SettingsWindows& windows) {
    windows_ = &windows;
    // Start dereferences controller_, so this must run before Start.
    controller_ = std::make_unique<MainController>(library_, language_, rar_, view);
}

void ViewerSession::Start(const DecompressingNotice& decompressing) {
    store_.FirstStartCheck(options_.firstArgument);
    // Settings are loaded after the first-start check, and ApplyOptions below needs the loaded
    // values.
    store_.LoadSettings();
    ApplyOptions();
    controller_->SetHistory(store_.Values().history);
    // The lambda asks for TempDir each time it is called rather than once here, so it follows
    // later changes to the temporary-folder settings.
    library_.SetArchiveBlockSource(MakeRarBlockSource(
        rar_, [this] { return TempDir(); }, decompressing));
    controller_->LoadCatalogue(CatalogueSettingsNow());
    store_.TakeSystemLists(controller_->Catalogue());
    started_ = true;
}

void ViewerSession::ApplyOptions() {
    const Settings& v = store_.Values();
    library_.SetAltModuleDir(v.altmoddir);
    controller_->SetOptions({static_cast<CheatLanguage>(v.cheatlng), v.discredz, v.autotab});
}

CatalogueSettings ViewerSession::CatalogueSettingsNow() {
    const Settings& v = store_.Values();
    CatalogueSettings settings;
    settings.cheatlng = static_cast<CheatLanguage>(v.cheatlng);
    // English counts as chosen when the current language is the table's first entry; an empty
    // table gives false.
    settings.englishInterface =
        !language_.Table().empty() && language_.Table().front().name == language_.CurrentName();
    settings.startsys = v.startsys;
    // The lambda captures this, so each system's show and update checks are read from the store
    // when it is called, not now.
    settings.systemSwitches = [this](const std::string& systemName) {
        const SystemChecks checks = store_.ReadSystemChecks(systemName);
        return SystemSwitches{checks.show, checks.upd};
    };
    return settings;
}

std::string ViewerSession::TempDir() const {
    const Settings& v = store_.Values();
    // A set usewintmp flag and an empty tempdir both fall back to the system temporary folder.
    return v.usewintmp || v.tempdir.empty() ? WinTempDir() : v.tempdir;
}

void ViewerSession::Close() {
    if (!started_) {
        return;
    }
    // Cleared first, so a second Close does nothing; a Start that threw before its end never set
    // the flag, so Close skips saving then too.
    started_ = false;
    store_.Values().history = controller_->Search().History();
    store_.SaveSettings();
    // TempDir may throw IoError; the settings are already saved by then, so only the folder
    // removal is skipped.
    try {
        const std::string temp = TempDir();
        RemoveTree(temp + kHtmlTempFolder);
        RemoveTree(temp + kRarTempFolder);
    } catch (const IoError&) {
        // No usable temporary folder, so nothing of ours to remove.
    }
}

void ViewerSession::ShowFirstStartDialog() {
    if (windows_ != nullptr) {
        windows_->ShowFirstStartDialog();
    }
}

void ViewerSession::ApplyLanguage() {
    if (windows_ != nullptr) {
        windows_->ApplyLanguage();
    }
}

}  // namespace qvl
