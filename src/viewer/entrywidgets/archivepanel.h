// The archive panel: an archive entry's description, the destination folder
// and the entry's files, with buttons to extract all or some of them. A
// double click opens one file with the desktop's default program.
#pragma once

#include <QGroupBox>
#include <functional>
#include <memory>
#include <string>

#include "viewer/archive/archiveextraction.h"
#include "viewer/archive/archiveworker.h"
#include "viewer/archive/extractionfeedback.h"
#include "viewer/preferences/checkdir.h"
#include "viewer/preferences/prompter.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qvl {

class Textractdlg;

class ArchivePanel : public QGroupBox, private ExtractionFeedback {
    Q_OBJECT
  public:
    enum Column { FileColumn, SizeColumn, PackedColumn, DateColumn, TimeColumn, FullColumn };

    // What the panel asks of its surroundings; each has a default that uses
    // the desktop, and tests replace them.
    struct Services {
        // The folder picker; empty when cancelled.
        std::function<QString(const QString& title)> browseFolder;
        // Opens a file or folder with the desktop's default program.
        std::function<void(const QString& path)> open;
        // A message box without icon.
        std::function<void(const QString& text)> message;
        FreeSpaceSource freeSpace;
    };

    // The extraction window is the viewer's one `Textractdlg`, shared with the
    // other archive operations of the main window.
    ArchivePanel(const Language& language, Prompter& prompter, Textractdlg& extractdlg,
                 QWidget* parent = nullptr);
    ~ArchivePanel() override;

    void SetServices(Services services) { services_ = std::move(services); }
    // The folder the destination falls back to, given at start-up.
    void SetDefaultDestination(const std::string& folder);
    // The temporary folder, asked for when a file is opened.
    void SetTempDir(std::function<std::string()> folder) { tempDir_ = std::move(folder); }
    void SetPassword(std::string password) {
        extraction_.Handlers().SetPassword(std::move(password));
    }
    // During the HTML export a successful extraction shows no message.
    void SetExportRun(bool on) { exportRun_ = on; }
    RarHandlers& Handlers() { return extraction_.Handlers(); }

    // Shows the entry whose folder is `link` in the module archive;
    // `heading` names the game and the tab for messages. Texts Windows-1252.
    void ShowArchive(const std::string& archiveName, const std::string& link,
                     const std::string& description, const std::string& heading);

    bool Busy() const { return worker_.Busy(); }

    // The controls' handlers.
    void BrowseDestination();
    void rardestExit();
    void ExtractSelected();
    void OpenDestination();
    void SelectAllFiles();
    void OpenFile();

  signals:
    // An extraction has ended and its message, if any, was shown.
    void ExtractionEnded(bool ok);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ProgressFile(const std::string& storedName) override;
    void ProgressPercent(int percent) override;

    QWidget* MakeDestinationRow();
    QWidget* MakeButtonRow();
    void MakeFileList();
    void FillRows();
    // Runs the job on a worker thread with the extraction window up; `then`
    // runs here when it has ended and the window is closed.
    void Start(const ExtractJob& job, std::function<void(bool ok)> then);
    void OnUiThread(std::function<void()> call);
    bool AcceptDestination(std::string& folder);

    const Language& language_;
    Prompter& prompter_;
    Services services_;
    ArchiveExtraction extraction_;
    std::string defaultDestination_;
    std::function<std::string()> tempDir_;
    std::string heading_;
    bool exportRun_ = false;

    QPlainTextEdit* arcdesc_;
    QLineEdit* rardest_;
    QTreeWidget* rarfiles_;
    QPushButton* extract_;
    Textractdlg* extractdlg_;
    // Last, so that it waits for a running job before anything it uses goes.
    ArchiveWorker worker_;
};

}  // namespace qvl
