// "Install module updates" in the viewer: the folder question, then the
// installation on a worker thread with the extraction window up, then the
// report. The window stays usable meanwhile; its Cancel stops the run.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "platform/registry.h"
#include "viewer/archive/archiveworker.h"
#include "viewer/database/language.h"
#include "viewer/updates/updatefeedback.h"
#include "viewer/updates/updateinstaller.h"
#include "viewer/updates/updateprompter.h"

namespace qvl {

class Textractdlg;

class ModuleUpdates : public QObject, private UpdateFeedback {
    Q_OBJECT
  public:
    // The settings come from `registry`, which only this object uses.
    ModuleUpdates(const Language& language, UpdatePrompter& prompter, Textractdlg& extractdlg,
                  std::unique_ptr<Registry> registry, QObject* parent = nullptr);
    ~ModuleUpdates() override;

    bool Busy() const { return worker_.Busy(); }

    // Installs from `source`, or from the folder the user chooses when it is
    // empty. Finished follows, once the report has been shown, unless the
    // run could not start (IoError, for a temporary folder that cannot be
    // used). Not while Busy().
    void Start(const std::string& programDir, const std::string& tempDir,
               const std::string& source);
    // Forgets every installed archive.
    void ClearLog();

  signals:
    // The run has ended; `installed` when at least one archive was.
    void Finished(bool installed);

  private:
    void OpenWindow(const std::string& caption) override;
    void CloseWindow(const std::string& caption) override;
    void ShowLabel(const std::string& text) override;
    void ShowAbortError(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ProgressFile(const std::string& storedName) override;
    void ProgressPercent(int percent) override;

    void Report();

    const Language& language_;
    UpdatePrompter& prompter_;
    Textractdlg& extractdlg_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<UpdateInstaller> installer_;
    UpdateResult result_;
    // Last, so that it waits for a running run before anything it uses goes.
    ArchiveWorker worker_;
};

}  // namespace qvl
