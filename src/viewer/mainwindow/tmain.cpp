#include "viewer/mainwindow/tmain.h"

#include <sys/stat.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/codepage.h"
#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "platform/deletetree.h"
#include "platform/folders.h"
#include "viewer/database/rarblocksource.h"
#include "viewer/entrywidgets/archivepanel.h"
#include "viewer/entrywidgets/textcommands.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/entrywidgets/textractdlgshown.h"
#include "viewer/language/applylanguage.h"
#include "viewer/mainwindow/brighten.h"
#include "viewer/mainwindow/entrypanels.h"
#include "viewer/mainwindow/gamelistdelegate.h"
#include "viewer/mainwindow/gamelistmodel.h"
#include "viewer/mainwindow/htmlarchive.h"
#include "viewer/mainwindow/openinbrowser.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/sidewindows/tabout.h"

namespace qvl {
namespace {

constexpr const char* kApplicationTitle = "Quorvel '98";
constexpr const char* kCaptionPrefix = "Quorvel '98 - ";
constexpr const char* kCdCaptionPrefix = "QVL98-CD - ";
constexpr int kNotAvailable = 1063;

// A colour setting: 0x00BBGGRR, or 0x80000000 + n for a system colour, of
// which the text view only ever uses the window text colour.
QColor ColourFromSetting(std::uint32_t value, const QColor& systemColour) {
    if (value & 0x80000000u) {
        return systemColour;
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QAction* TaggedAction(const char* name, int tag, QObject* parent) {
    auto* action = new QAction(parent);
    action->setObjectName(name);
    action->setProperty(kTagProperty, tag);
    return action;
}

// The CD edition runs from a program file that nobody may write.
bool WriteProtected(const std::string& programFile) {
    struct stat info {};
    return ::stat(programFile.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QString Ansi(const std::string& text) {
    return QStringFromAnsi(text);
}

}  // namespace

Tmain::Tmain(StartOptions options)
    : options_(std::move(options)),
      library_({options_.programDir, ModuleDir(options_.programDir), {}}),
      language_(options_.programDir),
      prompter_(this),
      controller_(library_, language_, rar_, *this) {
    setObjectName("main");
    setWindowTitle(kApplicationTitle);
    if (!library_.Locate("systems.qvm", ModuleFolders::ProgramAndModules)) {
        throw FatalError("Couldn't open SYSTEMS.QVM");
    }
    if (!library_.Locate("genind.qvm", ModuleFolders::ProgramAndModules)) {
        throw FatalError("Couldn't find GENIND.QVM");
    }
    language_.FindLanguageModules(LanguageChoiceFromSystem());
    store_ = std::make_unique<SettingsStore>(SystemSettingsContext(options_.programDir), language_,
                                             prompter_, *this);
    extractdlg_ = new Textractdlg(this);
    BuildMenus();
    BuildToolBar();
    BuildCentre();
    AddTabShortcuts();
    decompressing_ = new QLabel(QString::fromLatin1(kDecompressingText), entryPanels_);
    decompressing_->setObjectName("decompressing");
    decompressing_->hide();
    ConnectArchiveEvents();
    about_ = new Tabout(this);
    about_->SetAddressOpener([this](const QString& address) { Browse(address.toStdString()); });
}

Tmain::~Tmain() = default;

void Tmain::ConnectArchiveEvents() {
    // Errors follow the rules of the archive panel's handlers, which serve
    // every archive operation of the viewer.
    const auto rarError = [this](int code) { archivePanel_->Handlers().rarError(code); };
    rar_.OnError = [rarError](TRAR&, int code) { rarError(code); };
    htmlArchive_ = new HtmlArchive(
        language_, prompter_, {[this](const std::string& page) { Browse(page); }, rarError}, this);
    connect(htmlArchive_, &HtmlArchive::Extracting, extractdlg_, &Textractdlg::SetFileName);
    connect(htmlArchive_, &HtmlArchive::Percent, extractdlg_, &Textractdlg::SetPercent);
    connect(extractdlg_, &Textractdlg::CancelRequested, htmlArchive_, &HtmlArchive::Cancel);
}

void Tmain::StepEntryTab(int delta) {
    QTabBar* tabs = entryPanels_->Tabs();
    tabs->setCurrentIndex((tabs->currentIndex() + delta + tabs->count()) % tabs->count());
}

void Tmain::ShowDecompressing(bool visible) {
    decompressing_->setVisible(visible);
    if (visible) {
        decompressing_->raise();
        decompressing_->adjustSize();
        decompressing_->move(entryPanels_->width() - decompressing_->width() - 8, 4);
        decompressing_->repaint();
    }
}

void Tmain::BuildMenus() {
    QMenu* program = menuBar()->addMenu(QString());
    program->menuAction()->setProperty(kTagProperty, 1001);
    QAction* exit = TaggedAction("Exit1", 1005, this);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    program->addAction(exit);
    QMenu* help = menuBar()->addMenu(QString());
    help->menuAction()->setProperty(kTagProperty, 1015);
    QAction* about = TaggedAction("About1", 1018, this);
    connect(about, &QAction::triggered, this, &Tmain::AboutClick);
    help->addAction(about);
}

void Tmain::BuildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    QAction* about = TaggedAction("ToolButton7", 1091, toolBar_);
    about->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    connect(about, &QAction::triggered, this, &Tmain::AboutClick);
    QAction* exit = TaggedAction("ExitButton", 1092, toolBar_);
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    toolBar_->addAction(about);
    toolBar_->addAction(exit);
}

QWidget* Tmain::BuildSearchBar() {
    searchBar_ = new QWidget;
    searchBar_->setObjectName("ToolBar2");
    qsearch_ = new QComboBox;
    qsearch_->setObjectName("qsearch");
    qsearch_->setProperty(kTagProperty, 1085);
    qsearch_->setEditable(true);
    qsearch_->setInsertPolicy(QComboBox::NoInsert);
    qsearch_->setMaxVisibleItems(8);
    qsearch_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    qsearch_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    qsearch_->lineEdit()->installEventFilter(this);
    connect(qsearch_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        controller_.SearchTextEdited(AnsiFromUtf8(text.toStdString()));
    });
    connect(qsearch_, &QComboBox::textActivated, this, [this](const QString& text) {
        controller_.SearchTextEdited(AnsiFromUtf8(text.toStdString()));
    });
    connect(qsearch_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        controller_.CommitSearchText();
        ShowSearchText();
        controller_.OpenSelectedGame();
    });

    auto* layout = new QHBoxLayout(searchBar_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(qsearch_);
    return searchBar_;
}

void Tmain::BuildCentre() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("splitter");
    splitter_->addWidget(BuildGameSide());
    archivePanel_ = new ArchivePanel(language_, prompter_, *extractdlg_);
    entryPanels_ = new EntryPanels(archivePanel_, splitter_);
    textCommands_ = new TextCommands(
        *entryPanels_->TextView(), language_, prompter_, [this] { return TextDocumentNow(); },
        [this] { return store_->Values().largeprintout; });
    splitter_->addWidget(entryPanels_);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    connect(entryPanels_, &EntryPanels::TabSelected, this,
            [this](int tab) { controller_.ShowEntryTab(tab); });
    connect(entryPanels_, &EntryPanels::RowActivated, this, &Tmain::SubindexDblClick);
    connect(entryPanels_, &EntryPanels::OpenLinkClicked, this, &Tmain::OpenLinkClick);
    connect(entryPanels_, &EntryPanels::OpenHtmlClicked, this, &Tmain::OpenHtmlClick);
}

// The entry tabs by keyboard, wherever the focus is.
void Tmain::AddTabShortcuts() {
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        const int delta = step;
        connect(shortcut, &QShortcut::activated, this, [this, delta] { StepEntryTab(delta); });
    }
}

QListView* Tmain::BuildIndex() {
    model_ = new GameListModel(controller_.List(), this);
    index_ = new QListView;
    index_->setObjectName("index");
    index_->setModel(model_);
    index_->setItemDelegate(new GameListDelegate(index_));
    index_->setUniformItemSizes(true);
    index_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    index_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    index_->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette palette = index_->palette();
    palette.setColor(QPalette::Base, QColor(0, 0, 255));
    index_->setPalette(palette);
    QFont font = QApplication::font();
    font.setPointSize(8);
    index_->setFont(font);
    index_->installEventFilter(this);
    index_->viewport()->installEventFilter(this);
    connect(index_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!showingSelection_ && current.isValid()) {
                    controller_.Select(current.row());
                }
            });
    AddFilterCommands();
    return index_;
}

// The list's popup menu.
void Tmain::AddFilterCommands() {
    index_->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addFilter = [this](const char* name, int tag, ListFilter filter) {
        QAction* action = TaggedAction(name, tag, index_);
        connect(action, &QAction::triggered, this,
                [this, filter] { controller_.ApplyFilter(filter); });
        index_->addAction(action);
    };
    addFilter("Allcheats1", 1165, ListFilter::AllGames);
    addFilter("NewCheats1", 1166, ListFilter::NewGames);
    addFilter("Usercheats1", 1167, ListFilter::UserGames);
    auto* separator = new QAction(index_);
    separator->setSeparator(true);
    index_->addAction(separator);
    QAction* search = TaggedAction("Search1", 1168, index_);
    connect(search, &QAction::triggered, this, &Tmain::SearchClick);
    index_->addAction(search);
}

QStatusBar* Tmain::BuildStatus() {
    auto* status = new QStatusBar;
    status->setObjectName("status");
    status->setSizeGripEnabled(false);
    positionPanel_ = new QLabel;
    positionPanel_->setFixedWidth(80);
    filterPanel_ = new QLabel;
    filterPanel_->setMinimumWidth(50);
    status->addWidget(positionPanel_);
    status->addWidget(filterPanel_, 1);
    return status;
}

QTabBar* Tmain::BuildSystemTabs() {
    systems_ = new QTabBar;
    systems_->setObjectName("systems");
    systems_->setShape(QTabBar::RoundedSouth);
    systems_->setExpanding(false);
    connect(systems_, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab >= 0) {
            controller_.ChangeSystem(static_cast<std::size_t>(tab));
        }
    });
    return systems_;
}

QWidget* Tmain::BuildGameSide() {
    auto* side = new QWidget;
    // The search bar first: the list's key handling passes text to it.
    QWidget* searchBar = BuildSearchBar();
    QListView* index = BuildIndex();
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(searchBar);
    layout->addWidget(index, 1);
    layout->addWidget(BuildStatus());
    layout->addWidget(BuildSystemTabs());
    return side;
}

void Tmain::Start() {
    ApplyLanguage();
    store_->FirstStartCheck(options_.firstArgument);
    store_->LoadSettings();
    cdEdition_ = WriteProtected(options_.programFile);
    ApplySettings();
    library_.SetArchiveBlockSource(
        MakeRarBlockSource(rar_, TempDir(), [this](bool visible) { ShowDecompressing(visible); }));
    controller_.LoadCatalogue(CatalogueSettingsNow());
    {
        const QSignalBlocker block(systems_);
        for (const SystemRecord& system : controller_.Catalogue().systems) {
            systems_->addTab(Ansi(system.name));
        }
        systems_->setCurrentIndex(static_cast<int>(controller_.Catalogue().startSystem));
    }
    // A freshly loaded catalogue lists all games of every system, so this
    // opens the start system's first game.
    controller_.ChangeSystem(controller_.Catalogue().startSystem);
    if (store_->Values().showabout && options_.firstArgument != "/UPDATE") {
        about_->ShowSplash();
    }
    // Typing finds a game from the first moment, without a mouse.
    if (!store_->Values().textfocus) {
        index_->setFocus();
    }
    started_ = true;
}

void Tmain::ApplySettings() {
    const Settings& v = store_->Values();
    library_.SetAltModuleDir(v.altmoddir);
    controller_.SetOptions({static_cast<CheatLanguage>(v.cheatlng), v.discredz, v.autotab});
    controller_.SetHistory(v.history);
    archivePanel_->SetDefaultDestination(v.defdestdir);
    archivePanel_->SetTempDir(TempDir());
    archivePanel_->SetPassword(v.archivePassword);
    archivePanel_->SetExportRun(options_.firstArgument == "/EXPORTHTML");
    ShowSearchText();
    const QColor systemText = palette().color(QPalette::WindowText);
    entryPanels_->SetTextLook(
        FontFromSetting(v.fixedFont, true), ColourFromSetting(v.fixedFont.colour, systemText),
        FontFromSetting(v.propFont, false), ColourFromSetting(v.propFont.colour, systemText),
        ColourFromSetting(v.textColour, palette().color(QPalette::Base)));
    if (v.window.width > 0 && v.window.height > 0) {
        setGeometry(v.window.left, v.window.top, v.window.width, v.window.height);
    }
    if (v.window.maximized) {
        showMaximized();
    }
    splitter_->setSizes({v.splitter, std::max(1, width() - v.splitter)});
    toolBar_->setVisible(v.toolbar);
    if (v.toolbarimg) {
        QPalette bar = searchBar_->palette();
        bar.setColor(QPalette::Window, Brighten(palette().color(QPalette::Button), 1.1));
        searchBar_->setAutoFillBackground(true);
        searchBar_->setPalette(bar);
    }
}

CatalogueSettings Tmain::CatalogueSettingsNow() {
    const Settings& v = store_->Values();
    CatalogueSettings settings;
    settings.cheatlng = static_cast<CheatLanguage>(v.cheatlng);
    settings.englishInterface =
        !language_.Table().empty() && language_.Table().front().name == language_.CurrentName();
    settings.startsys = v.startsys;
    settings.systemSwitches = [this](const std::string& systemName) {
        const SystemChecks checks = store_->ReadSystemChecks(systemName);
        return SystemSwitches{checks.show, checks.upd};
    };
    return settings;
}

void Tmain::BringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void Tmain::ShowGameList() {
    const bool was = showingSelection_;
    showingSelection_ = true;
    model_->Reset();
    showingSelection_ = was;
}

void Tmain::ShowSelection(int row, int top) {
    showingSelection_ = true;
    if (row >= 0) {
        const QModelIndex index = model_->index(row);
        index_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (top < 0) {
            index_->scrollTo(index);
        }
    }
    if (top >= 0 && top < model_->rowCount()) {
        index_->scrollTo(model_->index(top), QAbstractItemView::PositionAtTop);
    }
    showingSelection_ = false;
}

int Tmain::TopRow() const {
    const QModelIndex top = index_->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

void Tmain::ShowSearchText() {
    const std::vector<std::string>& history = controller_.Search().History();
    QStringList items;
    for (const std::string& line : history) {
        items << Ansi(line);
    }
    QStringList current;
    for (int i = 0; i < qsearch_->count(); ++i) {
        current << qsearch_->itemText(i);
    }
    const QString text = Ansi(controller_.Search().Text());
    if (items != current) {
        const QSignalBlocker block(qsearch_);
        qsearch_->clear();
        qsearch_->addItems(items);
    }
    if (qsearch_->currentText() != text) {
        qsearch_->setEditText(text);
    }
}

void Tmain::ShowStatus(const std::string& position, const std::string& filter) {
    positionPanel_->setText(Ansi(position));
    filterPanel_->setText(Ansi(filter));
}

void Tmain::ShowEntries() {
    entryPanels_->ShowEntries(controller_.Entries());
}

void Tmain::ShowEntryPanel(const EntryPanel& panel) {
    if (panel.code == PanelCode::Archive) {
        archivePanel_->ShowArchive(panel.archive, panel.link, panel.content,
                                   EntryHeading(panel.tab));
    }
    entryPanels_->ShowPanel(panel);
    if (panel.code == PanelCode::Text && store_->Values().textfocus) {
        entryPanels_->TextView()->setFocus();
    }
}

void Tmain::ShowSystem() {
    setWindowTitle(QString(cdEdition_ ? kCdCaptionPrefix : kCaptionPrefix) +
                   Ansi(controller_.Caption()));
    about_->SetLines(Ansi(controller_.EngineLine()), Ansi(controller_.IssueLine()));
    const QSignalBlocker block(systems_);
    systems_->setCurrentIndex(static_cast<int>(controller_.CurrentSystem()));
}

void Tmain::ShowFirstStartDialog() {
    // The preferences dialog saves the settings as it opens; until it exists
    // a first start keeps the defaults as they are. "/SETUP" asks for the
    // dialog only, so without it the user's settings stay untouched.
    if (options_.firstArgument != "/SETUP") {
        store_->SaveSettings();
    }
}

void Tmain::ApplyLanguage() {
    qvl::ApplyLanguage(language_, store_->Values().showhints);
}

bool Tmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == index_ && event->type() == QEvent::KeyPress) {
        return IndexKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched == index_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        IndexMouseUp();
    }
    if (watched == qsearch_->lineEdit() && event->type() == QEvent::FocusOut) {
        controller_.CommitSearchText();
        ShowSearchText();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Tmain::IndexKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            controller_.ApplyFilter(ListFilter::AllGames);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            controller_.OpenSelectedGame();
            return true;
        case Qt::Key_Backspace:
            controller_.Backspace();
            return true;
        default:
            break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.front() < QLatin1Char(' ') ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    for (const char c : AnsiFromUtf8(text.toStdString())) {
        controller_.TypeChar(c);
    }
    return true;
}

void Tmain::IndexMouseUp() {
    controller_.ClickGame(index_->currentIndex().row());
}

void Tmain::SearchClick() {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, Ansi(language_.LangText(1159)), Ansi(language_.LangText(1160)), QLineEdit::Normal,
        controller_.HasSystem() ? Ansi(controller_.System().searchText) : QString(), &ok);
    controller_.SearchGames(ok ? AnsiFromUtf8(answer.toStdString()) : std::string());
}

void Tmain::SubindexDblClick(int row) {
    if (!controller_.OpenRow(row)) {
        prompter_.ShowError(language_.LangText(kNotAvailable));
    }
}

void Tmain::Browse(const std::string& target) {
    const Settings& v = store_->Values();
    OpenInBrowser(target, v.sbrowser, v.browser, prompter_);
}

void Tmain::OpenLinkClick() {
    Browse(entryPanels_->Url().toStdString());
}

void Tmain::OpenHtmlClick() {
    if (htmlArchive_->Busy()) {
        return;
    }
    auto shown = std::make_shared<TextractdlgShown>(*extractdlg_);
    htmlArchive_->Unpack(controller_.Html(), TempDir(), [shown]() mutable { shown.reset(); });
}

void Tmain::AboutClick() {
    about_->exec();
}

std::string Tmain::EntryHeading(int tab) const {
    const EntryRow* row = controller_.RowOfTab(tab);
    return controller_.SelectedGameName() + " [" + (row ? row->caption : std::string()) + "]";
}

TextDocument Tmain::TextDocumentNow() const {
    const EntryRow* row = controller_.RowOfTab(entryPanels_->Tabs()->currentIndex());
    TextDocument document;
    document.title =
        DocumentTitle(controller_.SelectedGameName(), row ? row->caption : std::string());
    document.fixedFont = !controller_.ProportionalText();
    if (controller_.HasSystem()) {
        document.systemName = controller_.System().name;
        document.shortIssue = controller_.System().shortIssue;
    }
    return document;
}

std::string Tmain::TempDir() const {
    const Settings& v = store_->Values();
    return v.usewintmp || v.tempdir.empty() ? WinTempDir() : v.tempdir;
}

void Tmain::closeEvent(QCloseEvent* event) {
    if (started_) {
        Settings& v = store_->Values();
        v.history = controller_.Search().History();
        if (!isMaximized()) {
            v.window = {x(), y(), width(), height(), false};
        }
        v.window.maximized = isMaximized();
        v.splitter = splitter_->sizes().value(0, v.splitter);
        store_->SaveSettings();
        try {
            const std::string temp = TempDir();
            RemoveTree(temp + kHtmlTempFolder);
            RemoveTree(temp + kRarTempFolder);
        } catch (const IoError&) {
            // No private temporary folder, so nothing of ours to remove.
        }
    }
    event->accept();
}

}  // namespace qvl
