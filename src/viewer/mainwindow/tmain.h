#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "rar/trar.h"
#include "viewer/database/language.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/mainwindow/maincontroller.h"
#include "viewer/mainwindow/mainview.h"
#include "viewer/mainwindow/messageboxprompter.h"
#include "viewer/preferences/settingsstore.h"
#include "viewer/preferences/settingswindows.h"

class QComboBox;
class QLabel;
class QListView;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolBar;

namespace qvl {

class ArchivePanel;
class EntryPanels;
class HtmlArchive;
class GameListModel;
class Tabout;
class TextCommands;
class Textractdlg;
struct TextDocument;

// How the viewer was started.
struct StartOptions {
    std::string programDir;     // with a trailing "/"
    std::string firstArgument;  // the first command-line argument, or empty
    std::string programFile;    // the running program; read-only on the CD edition
};

// The viewer's main window: the game list with quick search and system tabs on
// the left, the entries of the selected game on the right. The logic lives in
// MainController; this class shows it and passes the user's actions on.
class Tmain : public QMainWindow, public MainView, public SettingsWindows {
    Q_OBJECT
  public:
    // Fixes the folders, checks the required modules and loads the language;
    // FatalError when the viewer cannot work.
    explicit Tmain(StartOptions options);
    ~Tmain() override;

    // The first show: settings, systems catalogue, splash, first game.
    void Start();
    void BringToFront();

    MainController& Controller() { return controller_; }
    SettingsStore& Store() { return *store_; }
    Tabout& About() { return *about_; }
    bool CdEdition() const { return cdEdition_; }

    // MainView
    void ShowGameList() override;
    void ShowSelection(int row, int top) override;
    int TopRow() const override;
    void ShowSearchText() override;
    void ShowStatus(const std::string& position, const std::string& filter) override;
    void ShowEntries() override;
    void ShowEntryPanel(const EntryPanel& panel) override;
    void ShowSystem() override;

    // SettingsWindows
    void ShowFirstStartDialog() override;
    void ApplyLanguage() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildCentre();
    void AddTabShortcuts();
    QWidget* BuildGameSide();
    QListView* BuildIndex();
    void AddFilterCommands();
    QStatusBar* BuildStatus();
    QTabBar* BuildSystemTabs();
    QWidget* BuildSearchBar();
    void BuildToolBar();
    void ApplySettings();
    CatalogueSettings CatalogueSettingsNow();
    bool IndexKeyPress(QKeyEvent* event);
    void IndexMouseUp();
    void SearchClick();
    void SubindexDblClick(int row);
    void OpenLinkClick();
    void OpenHtmlClick();
    void AboutClick();
    void ConnectArchiveEvents();
    void ShowDecompressing(bool visible);
    void StepEntryTab(int delta);
    std::string TempDir() const;
    // The game and the tab shown: "Game [Tab]".
    // Opens the address or file with the browser the settings name.
    void Browse(const std::string& target);
    // The selected game and the caption of the entry on the tab.
    std::string EntryHeading(int tab) const;
    TextDocument TextDocumentNow() const;

    StartOptions options_;
    ModuleLibrary library_;
    Language language_;
    MessageBoxPrompter prompter_;
    TRAR rar_;
    MainController controller_;
    std::unique_ptr<SettingsStore> store_;
    bool cdEdition_ = false;
    bool started_ = false;
    bool showingSelection_ = false;

    QComboBox* qsearch_ = nullptr;
    QWidget* searchBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QListView* index_ = nullptr;
    GameListModel* model_ = nullptr;
    QLabel* positionPanel_ = nullptr;
    QLabel* filterPanel_ = nullptr;
    QTabBar* systems_ = nullptr;
    QSplitter* splitter_ = nullptr;
    EntryPanels* entryPanels_ = nullptr;
    ArchivePanel* archivePanel_ = nullptr;
    TextCommands* textCommands_ = nullptr;
    Tabout* about_ = nullptr;
    Textractdlg* extractdlg_ = nullptr;
    HtmlArchive* htmlArchive_ = nullptr;
    QLabel* decompressing_ = nullptr;
};

}  // namespace qvl
