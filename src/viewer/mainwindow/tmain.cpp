/*
 * Builds the main window around a ViewerSession: menus and tool bar from row tables, a splitter
 * with the game-list pane and the entry panels, the roller buttons, the tray icon, HTML unpacking
 * and the update helpers. The session's controller drives the display through the Show methods,
 * which mostly forward to the game-list pane or the entry panels. The constructor only builds
 * widgets. Start must follow: it applies language and settings, starts the session, shows the
 * window and queues the start-up switch actions. closeEvent either hides the window to the tray or
 * saves the geometry and closes the session.
 */
#include "viewer/mainwindow/tmain.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "common/codepage.h"
#include "net/filetransfer.h"
#include "platform/desktop/globalhotkey.h"
#include "platform/diskspace.h"
#include "platform/externaltools.h"
#include "platform/registry.h"
#include "viewer/archive/htmlarchive.h"
#include "viewer/database/patchlist.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/entrywidgets/archivepanel.h"
#include "viewer/entrywidgets/textcommands.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/entrywidgets/textractdlgshown.h"
#include "viewer/exportwindows/texport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/mainwindow/actiontable.h"
#include "viewer/mainwindow/brighten.h"
#include "viewer/mainwindow/bringtofront.h"
#include "viewer/mainwindow/clickablelabel.h"
#include "viewer/mainwindow/entrypanels.h"
#include "viewer/mainwindow/gamelistpane.h"
#include "viewer/mainwindow/openinbrowser.h"
#include "viewer/mainwindow/rollerbuttons.h"
#include "viewer/mainwindow/windowplacement.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/preferencewindows/preferenceswindow.h"
#include "viewer/session/viewersession.h"
#include "viewer/sidewindows/tabout.h"
#include "viewer/sidewindows/tlv.h"
#include "viewer/sidewindows/tpat.h"
#include "viewer/sidewindows/tstat.h"
#include "viewer/updatewindows/moduleupdates.h"
#include "viewer/updatewindows/tupgrade.h"
#include "viewer/updatewindows/updatedialogs.h"

namespace qvl {
namespace {

constexpr const char* kApplicationTitle = "Quorvel '98";
constexpr const char* kCaptionPrefix = "Quorvel '98 - ";
constexpr const char* kCdCaptionPrefix = "QVL98-CD - ";
// Language text shown by OpenEntryRow when the controller cannot open the chosen row.
constexpr int kNotAvailable = 1063;
// The narrowest the window may become; the height stays the system's.
constexpr QSize kMinimumSize(150, 100);

// The menus, by the language string of their caption (the drop-down menus
// by that of their button).
constexpr int kProgramMenu = 1001;
constexpr int kToolsMenu = 1006;
constexpr int kUpdateMenu = 1010;
constexpr int kExtrasMenu = 1012;
constexpr int kHelpMenu = 1015;
constexpr int kWwwMenu = 1086;
constexpr int kBugMenu = 1087;
constexpr int kShowFromTray = 1118;
constexpr int kCloseFromTray = 1119;
constexpr int kReallyClose = 1152;
constexpr int kModuleNotFound = 1161;
// Edge length in pixels of the tool bar pictures and of the logo's pixmap.
constexpr int kToolBarPicture = 48;
// Switched off, the tool bar stays as a thin strip under the menu bar.
constexpr int kCollapsedToolBar = 3;
// Language string put on the logo's tag property, in the same way the tray actions carry theirs.
constexpr int kLogoHint = 1175;

// Shorthand used to convert the controller's ANSI strings for display.
QString Ansi(const std::string& text) {
    return QStringFromAnsi(text);
}

// The user's settings file, which the registry editor command opens.
QString SettingsFile() {
    return QString::fromStdString(RegistryFilePath(RegistryRoot::CurrentUser));
}

// The primary screen's available area comes first and the others follow, so PlaceOnScreens gets
// them in that order. If there is no primary screen, the list holds just the other screens.
QList<QRect> AvailableScreens() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens << primary->availableGeometry();
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            screens << screen->availableGeometry();
        }
    }
    return screens;
}

}  // namespace

// Order matters. The extraction dialog comes first because BuildCentre and ModuleUpdates take
// references to it. The decompressing label needs entryPanels_ from BuildCentre as its parent.
// updateDialogs_ must exist before updates_ and BuildUpgrade use it.
Tmain::Tmain(ViewerSession& session) : session_(session) {
    setObjectName("main");
    setWindowTitle(kApplicationTitle);
    setMinimumSize(kMinimumSize);
    session_.AttachWindows(*this, *this);
    extractdlg_ = new Textractdlg(this);
    BuildCommands();
    roller_ = new RollerButtons(*this);
    BuildCentre();
    AddTabShortcuts();
    decompressing_ = new QLabel(QString::fromLatin1(kDecompressingText), entryPanels_);
    decompressing_->setObjectName("decompressing");
    decompressing_->hide();
    ConnectArchiveEvents();
    updateDialogs_ = std::make_unique<UpdateDialogs>(session_.Prompt(), this);
    updates_ = new ModuleUpdates(session_.Lang(), *updateDialogs_, *extractdlg_,
                                 session_.OpenSettingsRegistry(), this);
    connect(updates_, &ModuleUpdates::Finished, this,
            Guarded([this](bool installed) { ModuleUpdatesFinished(installed); }));
    BuildUpgrade();
    about_ = new Tabout(this);
    // Addresses in the about box go through Browse, so they follow the user's browser setting.
    about_->SetAddressOpener([this](const QString& address) { Browse(address.toStdString()); });
}

Tmain::~Tmain() = default;

// Each service is a callback run when Tupgrade needs it, so settings, temp folder and download
// folder are read at that moment rather than now.
void Tmain::BuildUpgrade() {
    Tupgrade::Services services{
        [] { return net::MakeFileTransfer(); },
        [this] {
            // A copy of the settings with the store's download folder filled in; the session's own
            // values stay unchanged.
            Settings values = session_.Values();
            values.downldir = session_.Store().DownloadFolder();
            return values;
        },
        [this] { return session_.TempDir(); },
        session_.Options().programDir,
        [this](const std::string& folder) {
            // A downloaded folder is installed only when no module update is already running;
            // otherwise the request is dropped.
            if (!updates_->Busy()) {
                updates_->Start(session_.Options().programDir, session_.TempDir(), folder);
            }
        },
        [this](const std::string& title) { return updateDialogs_->BrowseFolder(title); },
        FreeDiskSpace,
    };
    upgrade_ = new Tupgrade(session_.Lang(), *updateDialogs_, std::move(services), this);
}

// The catalogue first; the dialog only when it offers something.
void Tmain::OpenUpgrade(bool silent) {
    // While a check is running, a second request does nothing. silent is true only for the
    // automatic check at start-up.
    if (!upgrade_->Busy()) {
        upgrade_->Check(silent);
    }
}

void Tmain::ConnectArchiveEvents() {
    // Errors follow the rules of the archive panel's handlers, which serve
    // every archive operation of the viewer.
    const auto rarError = [this](int code) { archivePanel_->Handlers().rarError(code); };
    session_.Rar().OnError = [rarError](TRAR&, int code) { rarError(code); };
    htmlArchive_ =
        new HtmlArchive(session_.Lang(), session_.Prompt(),
                        {[this](const std::string& page) { Browse(page); }, rarError}, this);
    // The unpacking's progress is shown in the extraction dialog, and the dialog's cancel request
    // stops the unpacking.
    connect(htmlArchive_, &HtmlArchive::Extracting, extractdlg_, &Textractdlg::SetFileName);
    connect(htmlArchive_, &HtmlArchive::Percent, extractdlg_, &Textractdlg::SetPercent);
    connect(extractdlg_, &Textractdlg::CancelRequested, htmlArchive_, &HtmlArchive::Cancel);
}

void Tmain::StepEntryTab(int delta) {
    QTabBar* tabs = entryPanels_->Tabs();
    // Adding count before the modulo keeps the index non-negative and wraps at both ends: with 4
    // tabs at index 0, a step of -1 gives (0 - 1 + 4) % 4 = 3, the last tab.
    tabs->setCurrentIndex((tabs->currentIndex() + delta + tabs->count()) % tabs->count());
}

void Tmain::ShowDecompressing(bool visible) {
    decompressing_->setVisible(visible);
    if (visible) {
        decompressing_->raise();
        // The label is sized to its text before it is moved, because its position uses its width:
        // 8 pixels from the right edge and 4 from the top of the entry panels.
        decompressing_->adjustSize();
        decompressing_->move(entryPanels_->width() - decompressing_->width() - 8, 4);
        decompressing_->repaint();
    }
}

// Menu rows and tool bar rows go into one list, so ActionTable builds menus and buttons from a
// single table. The calculator is looked up on PATH once here, and the Calculator row's rule tests
// the result.
void Tmain::BuildCommands() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(kToolBarPicture, kToolBarPicture));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    calculator_ = FindCalculator(qEnvironmentVariable("PATH").toStdString());
    actions_ = std::make_unique<ActionTable>(*this, *toolBar_);
    std::vector<ActionTable::Row> rows = MenuCommands();
    for (ActionTable::Row& row : ToolBarCommands()) {
        rows.push_back(std::move(row));
    }
    // Each menu pairs an object name with its caption text. The www and bug menus use the text ids
    // of ToolButton2 and ToolButton4 (1086 and 1087), and those rows name them in their last
    // field.
    actions_->Build({{"Program1", kProgramMenu},
                     {"Tools1", kToolsMenu},
                     {"Update1", kUpdateMenu},
                     {"Extras1", kExtrasMenu},
                     {"Help1", kHelpMenu},
                     {"wwwmenu", kWwwMenu, false},
                     {"bugmenu", kBugMenu, false}},
                    rows);
    AddLogo();
}

// The logo at the tool bar's far end opens the home page.
void Tmain::AddLogo() {
    // The expanding spacer takes up the free width and pushes the logo to the far end of the tool
    // bar.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    auto* logo = new ClickableLabel(toolBar_);
    logo->setObjectName("Image5");
    logo->setProperty(kTagProperty, kLogoHint);
    // The logo is the window icon, drawn at the tool bar's picture size.
    logo->setPixmap(windowIcon().pixmap(kToolBarPicture, kToolBarPicture));
    logo->setCursor(Qt::PointingHandCursor);
    connect(logo, &ClickableLabel::Clicked, this,
            Guarded([this] { OpenWeb(WebTarget::HomePage); }));
    toolBar_->addWidget(logo);
}

// Rows without a handler belong to windows still to come: shown, never
// enabled.
std::vector<ActionTable::Row> Tmain::MenuCommands() {
    // Builds one handler per target, capturing the target by value, so each row opens its own
    // page.
    const auto web = [this](WebTarget target) { return [this, target] { OpenWeb(target); }; };
    // Rules are lambdas, so they read the session's state when they are evaluated, not when the
    // table is built.
    const ActionTable::Rule notCd = [this] { return !session_.CdEdition(); };
    // Shared by the separator and the order row that follows it in the Update menu.
    const ActionTable::Rule cheatsNotOnlyEnglish = [this] {
        return session_.Values().cheatlng != static_cast<int>(CheatLanguage::English);
    };
    // SP_CustomBase serves as the no-icon value for menu rows.
    const auto none = QStyle::SP_CustomBase;
    // Each row gives its menu, object name, text id, icon, handler and optional rules. Rows with a
    // null name and text 0 carry no command. Hexeditor1 has no handler, so the rule above keeps it
    // disabled.
    return {
        {kProgramMenu, "News1", 1002, none, [this] { OpenLv("NEWS.QVM", "News"); }},
        {kProgramMenu, "Support1", 1003, none, [this] { OpenLv("SUPPORT.QVM", "Support"); }},
        {kProgramMenu, "Patches1", 1004, none, [this] { OpenPat(); }},
        {kProgramMenu, nullptr, 0},
        {kProgramMenu, "Exit2", 1005, none, [this] { ExitRequested(); }},
        {kToolsMenu, "Hexeditor1", 1007},
        {kToolsMenu, "Calculator1", 1008, none, [this] { RunCalculator(); },
         [this] { return !calculator_.empty(); }},
        {kToolsMenu, "Regedit1", 1009, none, [this] { OpenSettingsFile(); },
         [] { return QFileInfo::exists(SettingsFile()); }},
        {kUpdateMenu, "Installmoduleupdates1", 1011, none, [this] { InstallModuleUpdates(); },
         notCd},
        {kUpdateMenu, "Clearupdatelog1", 1217, none, [this] { updates_->ClearLog(); }, notCd,
         notCd},
        {kUpdateMenu, "ZoreVevevaz1", 1218, none, [this] { OpenUpgrade(false); }, notCd},
        {kUpdateMenu, nullptr, 0, none, {}, {}, cheatsNotOnlyEnglish},
        {kUpdateMenu,
         "QVL98CDbestellen1",
         1219,
         none,
         [this] { Browse(session_.Options().programDir + "order_g.html"); },
         {},
         cheatsNotOnlyEnglish},
        {kExtrasMenu, "Preferences2", 1013, none, [this] { OpenPreferences(false); }},
        {kExtrasMenu, "ModuleExplorer1", 1014, none, [this] { OpenStat(); }},
        {kHelpMenu, "Homepage1", 1016, none, web(WebTarget::HomePage)},
        {kHelpMenu, "Mail1", 1017, none, web(WebTarget::ContactMail)},
        {kHelpMenu, nullptr, 0},
        {kHelpMenu, "About1", 1018, none, [this] { ShowAboutBox(); }},
        {kWwwMenu, "Site1", 1120, none, web(WebTarget::NewsPages)},
        {kWwwMenu, "Download1", 1121, none, web(WebTarget::DownloadPage)},
        {kWwwMenu, "N2", 1122, none, web(WebTarget::CheatsDatabase)},
        {kWwwMenu, "Patchdownload1", 1123, none, web(WebTarget::PatchesDownload)},
        {kBugMenu, "Support2", 1162, none, [this] { OpenLv("SUPPORT.QVM", "Support"); }},
        {kBugMenu, "Patches2", 1163, none, [this] { OpenPat(); }},
        {kBugMenu, "ThePatchesScrolls1", 1164, none, web(WebTarget::PatchesList)},
    };
}

std::vector<ActionTable::Row> Tmain::ToolBarCommands() {
    // Rows in the kToolBar group become tool buttons. The first two have no handler and instead
    // name, in their last field, the menu they open. The update button carries the same not-CD
    // rule as the update menu rows.
    constexpr int bar = ActionTable::kToolBar;
    return {
        {bar, "ToolButton2", 1086, QStyle::SP_DriveNetIcon, {}, {}, {}, kWwwMenu},
        {bar, "ToolButton4", 1087, QStyle::SP_MessageBoxQuestion, {}, {}, {}, kBugMenu},
        {bar, "ToolButton5", 1088, QStyle::SP_FileDialogInfoView,
         [this] { OpenLv("NEWS.QVM", "News"); }},
        {bar,
         "ToolButton8",
         1089,
         QStyle::SP_BrowserReload,
         [this] { OpenUpgrade(false); },
         {},
         [this] { return !session_.CdEdition(); }},
        {bar, "ToolButton6", 1090, QStyle::SP_FileDialogDetailedView,
         [this] { OpenPreferences(false); }},
        {bar, "ToolButton7", 1091, QStyle::SP_MessageBoxInformation, [this] { ShowAboutBox(); }},
        {bar, "ToolButton3", 1092, QStyle::SP_DialogCloseButton, [this] { ExitRequested(); }},
    };
}

void Tmain::BuildCentre() {
    // The pane is created without a parent; addWidget reparents it into the splitter. Stretch
    // factor 1 on the entry panels gives them any extra width, so the game list keeps its own
    // width.
    MainController& controller = session_.Controller();
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("splitter");
    gameList_ = new GameListPane(controller, session_.Lang());
    splitter_->addWidget(gameList_);
    archivePanel_ = new ArchivePanel(session_.Lang(), session_.Prompt(), *extractdlg_);
    entryPanels_ = new EntryPanels(archivePanel_, splitter_);
    // TextCommands gets callbacks, so the document description and the large-print setting are
    // read at the moment a command runs.
    textCommands_ = new TextCommands(
        *entryPanels_->TextView(), session_.Lang(), session_.Prompt(),
        [this] { return TextDocumentNow(); }, [this] { return session_.Values().largeprintout; });
    splitter_->addWidget(entryPanels_);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    // A tab the user picks goes to the controller; clicks on rows and on the link and HTML buttons
    // are handled here.
    connect(entryPanels_, &EntryPanels::TabSelected, this,
            Guarded([&controller](int tab) { controller.ShowEntryTab(tab); }));
    connect(entryPanels_, &EntryPanels::RowActivated, this,
            Guarded([this](int row) { OpenEntryRow(row); }));
    connect(entryPanels_, &EntryPanels::OpenLinkClicked, this, Guarded([this] { OpenLink(); }));
    connect(entryPanels_, &EntryPanels::OpenHtmlClicked, this,
            Guarded([this] { OpenHtmlPages(); }));
}

// The entry tabs by keyboard, wherever the focus is.
void Tmain::AddTabShortcuts() {
    // Ctrl+PageDown and Ctrl+Tab step forward; Ctrl+PageUp and Ctrl+Shift+Backtab step back. The
    // shortcuts belong to the main window, so they work whatever child has the focus.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        // Copied to a plain variable because before C++20 a lambda cannot capture a structured
        // binding.
        const int delta = step;
        connect(shortcut, &QShortcut::activated, this,
                Guarded([this, delta] { StepEntryTab(delta); }));
    }
}

void Tmain::Start() {
    ApplyLanguage();
    session_.Start([this](bool visible) { ShowDecompressing(visible); });
    // Settings are applied after the session has started. The tray rules below also read their
    // values from it.
    ApplySettings();
    // TrayRules decides from the first command-line argument, the systray setting and whether a
    // tray exists. Its answers decide whether the icon shows and whether the window starts hidden,
    // and later whether minimising hides it and whether closing is allowed.
    tray_ = std::make_unique<TrayRules>(session_.Options().firstArgument, session_.Values().systray,
                                        QSystemTrayIcon::isSystemTrayAvailable());
    if (tray_->ShowsIcon()) {
        ShowTrayIcon();
    }
    if (!tray_->StartsHidden()) {
        show();
    }
    actions_->Refresh();
    // Offered only now that the program has started.
    roller_->EnableStayOnTop();
    MainController& controller = session_.Controller();
    gameList_->ShowSystems(controller.Catalogue());
    // A freshly loaded catalogue lists all games of every system, so this
    // opens the start system's first game.
    controller.ChangeSystem(controller.Catalogue().startSystem);
    const Settings& v = session_.Values();
    // The splash is left out for a start with the /UPDATE argument.
    if (v.showabout && session_.Options().firstArgument != "/UPDATE") {
        about_->ShowSplash();
    }
    // Typing finds a game from the first moment, without a mouse.
    if (!v.textfocus) {
        gameList_->Index()->setFocus();
    }
    // The global hotkey brings the window to the front, passing on the time value it receives.
    hotkey_ = MakeGlobalHotkey(Guarded([this](std::uint32_t time) { BringToFront(time); }));
    hotkey_->Register(v.hotkey, v.hk);
    if (v.autocheck && !session_.CdEdition()) {
        // A zero-delay timer runs the check once control returns to the event loop, after Start
        // has finished and the window is shown; the same holds for the update and export switches
        // below.
        QTimer::singleShot(0, this, Guarded([this] { OpenUpgrade(true); }));
    }
    if (session_.Options().firstArgument == kUpdateSwitch) {
        QTimer::singleShot(0, this, Guarded([this] { InstallModuleUpdates(); }));
    }
    // Started for the export, the viewer ends with its window.
    if (session_.Options().firstArgument == kExportSwitch) {
        QTimer::singleShot(0, this, Guarded([this] {
                               Texport(session_, this).exec();
                               close();
                           }));
    }
}

// From the menu, or at start-up with the update switch, from the folder the
// command line names.
void Tmain::InstallModuleUpdates() {
    // A request made while an installation is running is ignored.
    if (!updates_->Busy()) {
        updates_->Start(session_.Options().programDir, session_.TempDir(),
                        session_.Options().updateSource);
    }
}

// New modules are read at the next start, so the viewer ends once any were
// installed; started only to install them, it ends in any case.
void Tmain::ModuleUpdatesFinished(bool installed) {
    // A run started only to install updates minimises and then ends. The queued quit lets the
    // current handler return before the event loop stops.
    if (session_.Options().firstArgument == kUpdateSwitch) {
        showMinimized();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    if (installed) {
        close();
    }
}

void Tmain::ApplySettings() {
    const Settings& v = session_.Values();
    // The archive panel gets its default destination, temp-folder callback, password and whether
    // this is an export run.
    archivePanel_->SetDefaultDestination(v.defdestdir);
    archivePanel_->SetTempDir([this] { return session_.TempDir(); });
    archivePanel_->SetPassword(v.archivePassword);
    archivePanel_->SetExportRun(session_.Options().firstArgument == kExportSwitch);
    ShowSearchText();
    ApplyTextFont();
    PlaceWindow();
    FormResize();
    // The search band's tint is the button colour brightened by a factor of 1.1, painted as the
    // band's background.
    if (v.toolbarimg) {
        QWidget* band = gameList_->SearchBand();
        QPalette bar = band->palette();
        bar.setColor(QPalette::Window, Brighten(palette().color(QPalette::Button), 1.1));
        band->setAutoFillBackground(true);
        band->setPalette(bar);
    }
}

// Switched on, the height limits are cleared so the tool bar takes its natural height again. This
// is needed because setFixedHeight had set both the minimum and the maximum.
void Tmain::FormResize() {
    if (session_.Values().toolbar) {
        toolBar_->setMinimumHeight(0);
        toolBar_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        toolBar_->setFixedHeight(kCollapsedToolBar);
    }
}

void Tmain::ApplyTextFont() {
    const Settings& v = session_.Values();
    const QColor systemText = palette().color(QPalette::WindowText);
    entryPanels_->SetTextLook(
        FontFromSetting(v.fixedFont, true), ColourFromSetting(v.fixedFont.colour, systemText),
        FontFromSetting(v.propFont, false), ColourFromSetting(v.propFont.colour, systemText),
        ColourFromSetting(v.textColour, palette().color(QPalette::Base)));
}

void Tmain::SettingsChanged() {
    // Options go to the session first. The language, destination, tool bar and action refresh that
    // follow all read the new values.
    session_.ApplyOptions();
    // The tooltips come and go with the texts.
    ApplyLanguage();
    archivePanel_->SetDefaultDestination(session_.Values().defdestdir);
    FormResize();
    actions_->Refresh();
}

void Tmain::RemoveHotkey() {
    // hotkey_ is empty before Start has created it and after closeEvent has released it, so both
    // methods do nothing then.
    if (hotkey_) {
        hotkey_->Remove();
    }
}

// Before the first show the start-up registers it.
void Tmain::RegisterHotkey() {
    if (hotkey_) {
        hotkey_->Register(session_.Values().hotkey, session_.Values().hk);
    }
}

bool Tmain::TrayShown() const {
    return trayIcon_ != nullptr && trayIcon_->isVisible();
}

void Tmain::OpenPreferences(bool firstStart) {
    // The preferences window is built on first use and kept for later openings.
    if (!preferences_) {
        preferences_ = std::make_unique<PreferencesWindow>(session_, *this, this);
    }
    preferences_->Run(firstStart);
}

void Tmain::PlaceWindow() {
    const WindowGeometry& stored = session_.Values().window;
    // A stored geometry is used only when its width and height are positive. PlaceOnScreens fits
    // it to the available screens and the minimum size. Maximising comes after, so the stored size
    // becomes the normal geometry.
    if (stored.width > 0 && stored.height > 0) {
        setGeometry(PlaceOnScreens({stored.left, stored.top, stored.width, stored.height},
                                   AvailableScreens(), minimumSize()));
    }
    if (stored.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The stored game-list width is clamped to the window width, and the entry panels get the
    // rest, but at least 1. For example, a width of 800 and a stored value of 1000 give sizes 800
    // and 1.
    const int list = std::clamp(session_.Values().splitter, 0, width());
    splitter_->setSizes({list, std::max(1, width() - list)});
}

void Tmain::BringToFront(std::uint32_t time) {
    BringWindowToFront(*this, time);
}

void Tmain::ShowGameList() {
    gameList_->ShowGameList();
}

void Tmain::ShowSelection(int row, int top) {
    gameList_->ShowSelection(row, top);
}

int Tmain::TopRow() const {
    return gameList_->TopRow();
}

void Tmain::ShowSearchText() {
    gameList_->ShowSearchText();
}

void Tmain::ShowStatus(const std::string& position, const std::string& filter) {
    gameList_->ShowStatus(position, filter);
}

void Tmain::ShowEntries() {
    entryPanels_->ShowEntries(session_.Controller().Entries());
}

void Tmain::ShowEntryPanel(const EntryPanel& panel) {
    // An archive panel gets its archive first, with a heading built by EntryHeading, before the
    // entry panels show it.
    if (panel.code == PanelCode::Archive) {
        archivePanel_->ShowArchive(panel.archive, panel.link, panel.content,
                                   EntryHeading(panel.tab));
    }
    entryPanels_->ShowPanel(panel);
    // With the textfocus setting, a text panel takes the keyboard focus as soon as it is shown.
    if (panel.code == PanelCode::Text && session_.Values().textfocus) {
        entryPanels_->TextView()->setFocus();
    }
}

void Tmain::ShowSystem() {
    const MainController& controller = session_.Controller();
    // The title is the prefix for the edition followed by the controller's caption.
    setWindowTitle(QString(session_.CdEdition() ? kCdCaptionPrefix : kCaptionPrefix) +
                   Ansi(controller.Caption()));
    about_->SetLines(Ansi(controller.EngineLine()), Ansi(controller.IssueLine()));
    gameList_->ShowCurrentSystem(controller.CurrentSystem());
}

void Tmain::ShowFirstStartDialog() {
    OpenPreferences(true);
}

void Tmain::ApplyLanguage() {
    qvl::ApplyLanguage(session_.Lang(), session_.Values().showhints);
}

void Tmain::OpenEntryRow(int row) {
    // When the controller cannot open the row, the user sees the language's not-available text.
    if (!session_.Controller().OpenRow(row)) {
        session_.Prompt().ShowError(session_.Lang().LangText(kNotAvailable));
    }
}

void Tmain::Browse(const std::string& target) {
    const Settings& v = session_.Values();
    OpenInBrowser(target, v.sbrowser, v.browser, session_.Prompt());
}

void Tmain::OpenLink() {
    Browse(entryPanels_->Url().toStdString());
}

void Tmain::OpenHtmlPages() {
    // Only one unpacking runs at a time; a further click is ignored while one is busy.
    if (htmlArchive_->Busy()) {
        return;
    }
    const std::string tempDir = session_.TempDir();
    // The completion callback holds the only shared copy and resets it when called, so the object
    // lives exactly until the unpacking reports completion.
    auto shown = std::make_shared<TextractdlgShown>(*extractdlg_);
    htmlArchive_->Unpack(session_.Controller().Html(), tempDir,
                         [shown]() mutable { shown.reset(); });
}

void Tmain::ShowTrayIcon() {
    // The two actions start with empty text. Their tag properties hold language ids, and
    // ApplyLanguageTo fills them in.
    auto* menu = new QMenu(this);
    menu->setObjectName("traymenu");
    QAction* show = menu->addAction(style()->standardIcon(QStyle::SP_TitleBarNormalButton),
                                    QString(), this, Guarded([this] { BringToFront(); }));
    show->setObjectName("A1");
    show->setProperty(kTagProperty, kShowFromTray);
    menu->addSeparator();
    QAction* kill = menu->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(),
                                    this, Guarded([this] { KillRequested(); }));
    kill->setObjectName("kill");
    kill->setProperty(kTagProperty, kCloseFromTray);
    ApplyLanguageTo(menu, session_.Lang(), false);
    trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
    trayIcon_->setObjectName("trayicon");
    trayIcon_->setToolTip("Quorvel 98");
    trayIcon_->setContextMenu(menu);
    // Only a double click on the icon brings the window back; other activations are left to the
    // context menu.
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            Guarded([this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    BringToFront();
                }
            }));
    trayIcon_->show();
}

void Tmain::ExitRequested() {
    // The tray rules hear of the request before close(), because closeEvent asks them whether
    // closing is allowed.
    tray_->ExitRequested();
    close();
}

void Tmain::KillRequested() {
    const auto confirm = [this] {
        return session_.Prompt().AskYesNo(session_.Lang().LangText(kReallyClose));
    };
    // TrayRules decides whether to ask; the question only appears if it calls confirm.
    if (tray_->KillRequested(confirm)) {
        close();
    }
}

void Tmain::OpenWeb(WebTarget target) {
    const MainController& controller = session_.Controller();
    // The address is built from the target, the address settings, the current language name and
    // the current system's name, or an empty name when no system is selected.
    Browse(WebAddress(target, session_.Values().addresses, session_.Lang().CurrentName(),
                      controller.HasSystem() ? controller.System().name : std::string()));
}

void Tmain::RunCalculator() {
    QProcess::startDetached(QString::fromStdString(calculator_), {});
}

void Tmain::OpenSettingsFile() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(SettingsFile()));
}

void Tmain::ShowAboutBox() {
    about_->exec();
}

// The news and support viewer over a reference module of the program or
// module directory.
void Tmain::OpenLv(const char* module, const char* title) {
    // The message arguments join the module and the title with a bar, for example "NEWS.QVM|News".
    if (!SideModuleInstalled(module, std::string(module) + "|" + title)) {
        return;
    }
    // Built on first use and reused for every later opening; the patch and statistics windows work
    // the same way.
    if (lv_ == nullptr) {
        lv_ = new Tlv(session_.Library(), this);
    }
    const Settings& v = session_.Values();
    lv_->Open({module, title, FontFromSetting(v.fixedFont, true),
               entryPanels_->TextView()->palette().color(QPalette::Base),
               static_cast<CheatLanguage>(v.cheatlng)},
              session_.Store().Values().topicWindow);
}

void Tmain::OpenPat() {
    if (!SideModuleInstalled(kPatchModule, "PATCHLST.QVM|Patches")) {
        return;
    }
    if (pat_ == nullptr) {
        pat_ = new Tpat(session_.Library(), session_.Lang(), this);
    }
    const MainController& controller = session_.Controller();
    // The system name is copied by value into the callback, so downloads use the system that was
    // current when the window was opened.
    const std::string system = controller.HasSystem() ? controller.System().name : std::string();
    pat_->Open(static_cast<CheatLanguage>(session_.Values().cheatlng),
               [this, system](const std::string& file) {
                   Browse(PatchDownloadAddress(session_.Values().addresses,
                                               session_.Lang().CurrentName(), system, file));
               });
}

void Tmain::OpenStat() {
    const MainController& controller = session_.Controller();
    // Without a current system there is nothing to show, and nothing is opened.
    if (!controller.HasSystem()) {
        return;
    }
    if (stat_ == nullptr) {
        stat_ = new Tstat(session_.Library(), session_.Lang(), this);
    }
    stat_->Open(controller.System().module, controller.System().name);
}

// Message 1161 when a side window's module is in neither the program nor the
// module directory.
bool Tmain::SideModuleInstalled(const std::string& module, const std::string& messageArguments) {
    // The module is searched in both the program and the module directories before any side window
    // is built.
    if (session_.Library().Locate(module, ModuleFolders::ProgramAndModules)) {
        return true;
    }
    session_.Prompt().ShowError(session_.Lang().LangFormat(kModuleNotFound, messageArguments));
    return false;
}

std::string Tmain::EntryHeading(int tab) const {
    const MainController& controller = session_.Controller();
    const EntryRow* row = controller.RowOfTab(tab);
    // For example, game "Doom" with tab caption "Cheats" gives "Doom [Cheats]". A tab without a
    // row gives "Doom []".
    return controller.SelectedGameName() + " [" + (row ? row->caption : std::string()) + "]";
}

// Describes the text on the current entry tab for TextCommands: title, fixed or proportional font,
// and the system's name and short issue when a system is selected.
TextDocument Tmain::TextDocumentNow() const {
    const MainController& controller = session_.Controller();
    const EntryRow* row = controller.RowOfTab(entryPanels_->Tabs()->currentIndex());
    TextDocument document;
    document.title =
        DocumentTitle(controller.SelectedGameName(), row ? row->caption : std::string());
    document.fixedFont = !controller.ProportionalText();
    if (controller.HasSystem()) {
        document.systemName = controller.System().name;
        document.shortIssue = controller.System().shortIssue;
    }
    return document;
}

void Tmain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ &&
        tray_->MinimizeHides()) {
        // Only the tray icon remains; hidden once the minimising is done.
        QTimer::singleShot(0, this, [this] { hide(); });
    }
}

void Tmain::closeEvent(QCloseEvent* event) {
    // While the tray rules forbid closing, the window only hides and the close is ignored, so the
    // session stays open.
    if (tray_ && !tray_->CloseAllowed()) {
        hide();
        event->ignore();
        return;
    }
    if (session_.Started()) {
        Settings& v = session_.Store().Values();
        // A maximised window saves its normal geometry, so the next start restores the size it had
        // before maximising.
        QRect normal = isMaximized() ? normalGeometry() : geometry();
        // When the window is rolled up, the roller gives back the height from before; otherwise
        // the height is kept as it is.
        normal.setHeight(roller_->NormalHeight(normal.height()));
        v.window = {normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()};
        // The first splitter size is the game-list width; if there are no sizes, the previous
        // value is kept.
        v.splitter = splitter_->sizes().value(0, v.splitter);
        // The hotkey is released before the session closes.
        hotkey_.reset();
        session_.Close();
    }
    if (trayIcon_ != nullptr) {
        trayIcon_->hide();
    }
    event->accept();
    emit Closed();
}

}  // namespace qvl
