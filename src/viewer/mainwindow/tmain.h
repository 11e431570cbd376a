#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "viewer/maincontrol/mainview.h"
#include "viewer/maincontrol/trayrules.h"
#include "viewer/maincontrol/webtargets.h"
#include "viewer/mainwindow/actiontable.h"
#include "viewer/preferences/preferenceseffects.h"
#include "viewer/preferences/settingswindows.h"

class QLabel;
class QSplitter;
class QSystemTrayIcon;
class QToolBar;

namespace qvl {

class ArchivePanel;
class GlobalHotkey;
class EntryPanels;
class GameListPane;
class HtmlArchive;
class ModuleUpdates;
class PreferencesWindow;
class RollerButtons;
class Tabout;
class Tlv;
class Tpat;
class Tstat;
class Tupgrade;
class TextCommands;
class Textractdlg;
class UpdateDialogs;
class ViewerSession;
struct TextDocument;

// The viewer's main window: the game list with quick search and system tabs on
// the left, the entries of the selected game on the right. It shows the
// session's controller and passes the user's actions on to it.
class Tmain : public QMainWindow,
              public MainView,
              public SettingsWindows,
              public PreferencesEffects {
    Q_OBJECT
  public:
    explicit Tmain(ViewerSession& session);
    ~Tmain() override;

    // The first show: settings, systems catalogue, splash, first game. The
    // window shows itself unless it starts in the tray.
    void Start();
    // In front with the keyboard focus; `time` is the time stamp of the key
    // press that asked for it, 0 when none.
    void BringToFront(std::uint32_t time = 0);
    // Lays the window out again for the settings that shape it; the
    // preferences ask for it after Save and after Abort.
    void FormResize();

    Tabout& About() { return *about_; }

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

    // PreferencesEffects
    void ApplyTextFont() override;
    void SettingsChanged() override;
    void RemoveHotkey() override;
    void RegisterHotkey() override;
    bool TrayShown() const override;

  signals:
    // The window closed for good: the program ends.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildCommands();
    void AddLogo();
    std::vector<ActionTable::Row> MenuCommands();
    std::vector<ActionTable::Row> ToolBarCommands();
    void ShowTrayIcon();
    void ExitRequested();
    void KillRequested();
    void OpenWeb(WebTarget target);
    void RunCalculator();
    void OpenSettingsFile();
    void BuildCentre();
    void AddTabShortcuts();
    void ApplySettings();
    void OpenPreferences(bool firstStart);
    void PlaceWindow();
    void ConnectArchiveEvents();
    void ShowDecompressing(bool visible);
    void StepEntryTab(int delta);
    void OpenEntryRow(int row);
    void OpenLink();
    void OpenHtmlPages();
    void ShowAboutBox();
    void InstallModuleUpdates();
    void BuildUpgrade();
    void OpenUpgrade(bool silent);
    void ModuleUpdatesFinished(bool installed);
    void OpenLv(const char* module, const char* title);
    void OpenPat();
    void OpenStat();
    bool SideModuleInstalled(const std::string& module, const std::string& messageArguments);
    // Opens the address or file with the browser the settings name.
    void Browse(const std::string& target);
    // The game and the tab shown: "Game [Tab]".
    std::string EntryHeading(int tab) const;
    TextDocument TextDocumentNow() const;

    ViewerSession& session_;
    std::unique_ptr<TrayRules> tray_;
    std::string calculator_;  // empty when none is installed

    QToolBar* toolBar_ = nullptr;
    std::unique_ptr<ActionTable> actions_;
    QSplitter* splitter_ = nullptr;
    GameListPane* gameList_ = nullptr;
    EntryPanels* entryPanels_ = nullptr;
    ArchivePanel* archivePanel_ = nullptr;
    TextCommands* textCommands_ = nullptr;
    Tabout* about_ = nullptr;
    // The side windows, made on first use.
    Tlv* lv_ = nullptr;
    Tpat* pat_ = nullptr;
    Tstat* stat_ = nullptr;
    Textractdlg* extractdlg_ = nullptr;
    HtmlArchive* htmlArchive_ = nullptr;
    std::unique_ptr<UpdateDialogs> updateDialogs_;
    ModuleUpdates* updates_ = nullptr;
    Tupgrade* upgrade_ = nullptr;
    QLabel* decompressing_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    RollerButtons* roller_ = nullptr;
    std::unique_ptr<GlobalHotkey> hotkey_;
    // Made on first use: at a first start, or from the menu.
    std::unique_ptr<PreferencesWindow> preferences_;
};

}  // namespace qvl
