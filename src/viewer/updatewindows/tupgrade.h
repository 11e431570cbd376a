// The update dialog: fetches the update catalogue, offers the servers and the
// components the user lacks, downloads the chosen ones and hands them to the
// update installation. A view over the catalogue, list and download logic;
// every transfer runs on a worker thread, so the viewer stays usable.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "net/filetransfer.h"
#include "platform/registry.h"
#include "viewer/archive/archiveworker.h"
#include "viewer/database/language.h"
#include "viewer/preferences/checkdir.h"
#include "viewer/preferences/settings.h"
#include "viewer/updates/downloadfeedback.h"
#include "viewer/updates/downloadrun.h"
#include "viewer/updates/updateprompter.h"
#include "viewer/updates/upgradelists.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvl {

class Tupgrade : public QDialog, private DownloadFeedback {
    Q_OBJECT
  public:
    // What the dialog takes from the viewer.
    struct Services {
        std::function<std::unique_ptr<net::FileTransfer>()> newTransfer;
        std::function<Settings()> settings;
        // The temporary directory with a trailing "/"; IoError when unusable.
        std::function<std::string()> tempDir;
        std::string programDir;
        // The update installation of the folder's downloads.
        std::function<void(const std::string& folder)> install;
        // The folder picker; empty when cancelled.
        std::function<std::string(const std::string& title)> browseFolder;
        FreeSpaceSource freeSpace;
    };

    Tupgrade(const Language& language, UpdatePrompter& prompter, Services services,
             QWidget* parent);
    ~Tupgrade() override;

    // Fetches the catalogue and shows the dialog unless it says not to;
    // Finished follows once all is over. Silent for the start-up check. Not
    // while Busy().
    void Check(bool silent);
    bool Busy() const { return worker_.Busy() || isVisible(); }

  signals:
    void Finished();

  protected:
    void reject() override;
    void done(int result) override;

  private:
    QGroupBox* BuildSettingsGroup();
    QGroupBox* BuildComponentsGroup();
    QGroupBox* BuildStatusGroup();
    void CatalogueArrived(const std::string& localFile);
    void FormShow();
    void ShowLists();
    void ListChanged();
    void SelectAll(bool checked);
    void StartDownload();
    void DownloadEnded();
    void Abort();
    void FolderEdited();
    void BrowseForFolder();
    bool TakeFolder(std::string folder);

    void ShowJob(const std::string& text) override;
    void ShowProgress(const net::TransferProgress& progress) override;
    void ShowRow(std::size_t index, const std::string& caption) override;

    const Language& language_;
    UpdatePrompter& prompter_;
    Services services_;
    Registry registry_;
    Settings settings_;
    UpgradeLists lists_;
    std::string folder_;
    bool silent_ = false;
    bool closeAfterRun_ = false;
    net::TransferResult fetched_;
    DownloadOutcome outcome_;

    QGroupBox* settingsGroup_;
    QGroupBox* componentsGroup_;
    QLineEdit* downldir_;
    QPushButton* sdownload_;
    QTreeWidget* servers_;
    QTreeWidget* modules_;
    QLabel* sizeLabel_;
    QLabel* job_;
    QLabel* plabel_;
    QProgressBar* progress_;

    std::unique_ptr<net::FileTransfer> transfer_;
    std::unique_ptr<DownloadRun> run_;
    // Last, so that it waits for a running transfer before anything it uses
    // goes.
    ArchiveWorker worker_;
};

}  // namespace qvl
