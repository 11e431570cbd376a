/*
 * Runs module updates for the viewer: Start builds an UpdateInstaller that reports to this object,
 * asks for the folder, runs Install on the worker and shows the report when it ends. The
 * UpdateFeedback overrides are called on the worker and post each box and window change to this
 * object's thread through OnThreadOf.
 */
#include "viewer/updatewindows/moduleupdates.h"

#include "common/codepage.h"
#include "viewer/archive/onthreadof.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/language/applylanguage.h"
#include "viewer/updates/updatereport.h"

namespace qvl {

ModuleUpdates::ModuleUpdates(const Language& language, UpdatePrompter& prompter,
                             Textractdlg& extractdlg, std::unique_ptr<Registry> registry,
                             QObject* parent)
    : QObject(parent),
      language_(language),
      prompter_(prompter),
      extractdlg_(extractdlg),
      registry_(std::move(registry)),
      worker_([this](const std::string& what) { prompter_.ShowError(AnsiFromUtf8(what)); }) {
    connect(&extractdlg_, &Textractdlg::CancelRequested, this, [this] {
        // A Cancel outside a run does nothing, since installer_ may still be null then.
        if (Busy()) {
            installer_->Cancel();
        }
    });
}

ModuleUpdates::~ModuleUpdates() {
    // Stops a running install; worker_, destroyed first as the last member, then waits for it to
    // end.
    if (Busy()) {
        installer_->Cancel();
    }
}

void ModuleUpdates::Start(const std::string& programDir, const std::string& tempDir,
                          const std::string& source) {
    UpdateFeedback& feedback = *this;
    // Each Start replaces the installer, so it must not be called while Busy(), when the worker
    // still uses the old one.
    installer_ =
        std::make_unique<UpdateInstaller>(language_, *registry_, feedback, programDir, tempDir);
    const std::string folder = installer_->ChooseFolder(source, prompter_);
    if (folder.empty()) {
        emit Finished(false);
        return;
    }
    // Reset before the run, so a run that does not return leaves no earlier outcomes in it for
    // Finished.
    result_ = {};
    worker_.Start(
        [this, folder] {
            result_ = installer_->Install(folder);
            return true;
        },
        [this](bool ok) {
            if (ok) {
                Report();
            }
            emit Finished(result_.Any(UpdateOutcome::Installed));
        });
}

void ModuleUpdates::ClearLog() {
    ClearUpdateLog(*registry_);
}

void ModuleUpdates::Report() {
    if (result_.searched) {
        prompter_.ShowInformation(UpdateReport(language_, result_));
    }
}

// Boxes and the window change on the window's thread. The installation does
// not wait for them, as the archive panel's extraction does not; queued calls
// keep their order, so every box comes before the report.
void ModuleUpdates::OpenWindow(const std::string& caption) {
    // The caption is captured by value, since the call runs later on the window's thread.
    OnThreadOf(*this, [this, caption] {
        extractdlg_.setWindowTitle(QStringFromAnsi(caption));
        extractdlg_.Begin();
    });
}

void ModuleUpdates::CloseWindow(const std::string& caption) {
    OnThreadOf(*this, [this, caption] {
        extractdlg_.End();
        extractdlg_.setWindowTitle(QStringFromAnsi(caption));
    });
}

void ModuleUpdates::ShowLabel(const std::string& text) {
    OnThreadOf(*this, [this, text] { extractdlg_.SetFileName(QStringFromAnsi(text)); });
}

void ModuleUpdates::ShowAbortError(const std::string& text) {
    OnThreadOf(*this, [this, text] { prompter_.ShowAbortError(text); });
}

void ModuleUpdates::ShowMessage(const std::string& text) {
    OnThreadOf(*this, [this, text] { prompter_.ShowMessage(text); });
}

void ModuleUpdates::ShowInformation(const std::string& text) {
    OnThreadOf(*this, [this, text] { prompter_.ShowInformation(text); });
}

void ModuleUpdates::ShowError(const std::string& text) {
    OnThreadOf(*this, [this, text] { prompter_.ShowError(text); });
}

void ModuleUpdates::ProgressFile(const std::string& storedName) {
    // Stored names are converted as UTF-8, unlike the Windows-1252 captions and labels.
    OnThreadOf(*this, [this, name = QString::fromStdString(storedName)] {
        extractdlg_.SetFileName(name);
    });
}

void ModuleUpdates::ProgressPercent(int percent) {
    OnThreadOf(*this, [this, percent] { extractdlg_.SetPercent(percent); });
}

}  // namespace qvl
