/*
 * Builds the left pane from top to bottom: a quick-search combo box, the game list, a two-part
 * status bar and a tab bar of systems. It sends their user actions to the controller, and strings
 * cross between the controller's ANSI code page and Qt through Ansi and FromUi. The controller
 * answers through the Show methods. ShowGameList and ShowSelection set showingSelection_, so the
 * list's own change of current row is not sent back as a selection, and tab changes run under
 * signal blockers. The event filter reports any exception itself and still passes the event on.
 */
#include "viewer/mainwindow/gamelistpane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/codepage.h"
#include "viewer/database/language.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/maincontrol/maincontroller.h"
#include "viewer/mainwindow/gamelistdelegate.h"
#include "viewer/mainwindow/gamelistmodel.h"

namespace qvl {
namespace {

QString Ansi(const std::string& text) {
    return QStringFromAnsi(text);
}

std::string FromUi(const QString& text) {
    return AnsiFromUtf8(text.toStdString());
}

}  // namespace

GameListPane::GameListPane(MainController& controller, const Language& language, QWidget* parent)
    : QWidget(parent), controller_(controller), language_(language) {
    // The search band first: the list's key handling passes text to it.
    QWidget* searchBand = BuildSearchBand();
    // index_ must exist before BuildSystemTabs, which copies its font.
    QListView* index = BuildIndex();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(searchBand);
    layout->addWidget(index, 1);
    layout->addWidget(BuildStatus());
    layout->addWidget(BuildSystemTabs());
}

QWidget* GameListPane::BuildSearchBand() {
    searchBand_ = new QWidget;
    searchBand_->setObjectName("ToolBar2");
    auto* caption = new QLabel;
    caption->setObjectName("qsearchcaption");
    caption->setProperty(kTagProperty, 1085);
    qsearch_ = new QComboBox;
    qsearch_->setObjectName("qsearch");
    qsearch_->setEditable(true);
    // With NoInsert, Return does not add the typed text as an item; the items come only from the
    // controller's history through ShowSearchText.
    qsearch_->setInsertPolicy(QComboBox::NoInsert);
    qsearch_->setMaxVisibleItems(8);
    qsearch_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    qsearch_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // Fills in the rest of a matching history entry, selected, while the user types, ignoring
    // case.
    qsearch_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // The filter catches the edit losing focus, so the search text can be committed then.
    qsearch_->lineEdit()->installEventFilter(this);
    caption->setBuddy(qsearch_);
    // textEdited fires only for the user's typing, not for setEditText, so ShowSearchText does not
    // loop back here.
    connect(qsearch_->lineEdit(), &QLineEdit::textEdited, this,
            Guarded([this](const QString& text) { controller_.SearchTextEdited(FromUi(text)); }));
    // Picking an item from the drop-down also searches for it.
    connect(qsearch_, &QComboBox::textActivated, this,
            Guarded([this](const QString& text) { controller_.SearchTextEdited(FromUi(text)); }));
    // Return commits the text, refreshes the history items and then opens the selected game, in
    // that order.
    connect(qsearch_->lineEdit(), &QLineEdit::returnPressed, this, Guarded([this] {
                controller_.CommitSearchText();
                ShowSearchText();
                controller_.OpenSelectedGame();
            }));

    auto* layout = new QHBoxLayout(searchBand_);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->addWidget(caption);
    layout->addWidget(qsearch_, 1);
    return searchBand_;
}

QListView* GameListPane::BuildIndex() {
    // The model keeps a reference to the controller's list, and ShowGameList resets it whenever
    // that list changes.
    model_ = new GameListModel(controller_.List(), this);
    index_ = new QListView;
    index_->setObjectName("index");
    index_->setModel(model_);
    // The delegate is parented to the view, so it goes with it.
    index_->setItemDelegate(new GameListDelegate(index_));
    index_->setUniformItemSizes(true);
    index_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    index_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    index_->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette palette = index_->palette();
    // A blue base, which the delegate paints under each line that is not selected.
    palette.setColor(QPalette::Base, QColor(0, 0, 255));
    index_->setPalette(palette);
    QFont font = QApplication::font();
    font.setPointSize(8);
    index_->setFont(font);
    // Two filters are needed: key presses arrive at the view, but mouse releases arrive at its
    // viewport.
    index_->installEventFilter(this);
    index_->viewport()->installEventFilter(this);
    connect(index_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Guarded([this](const QModelIndex& current) {
                // Ignores changes made while the controller's state is being shown, and the
                // invalid index that a cleared list gives.
                if (!showingSelection_ && current.isValid()) {
                    controller_.Select(current.row());
                }
            }));
    AddFilterCommands();
    return index_;
}

// The list's popup menu.
void GameListPane::AddFilterCommands() {
    index_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each command is an action on the view, so it appears in the view's context menu, with its
    // object name and tag set before the handler is connected through Guarded.
    const auto addCommand = [this](const char* name, int tag, auto handler) {
        auto* action = new QAction(index_);
        action->setObjectName(name);
        action->setProperty(kTagProperty, tag);
        connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
        index_->addAction(action);
    };
    for (const auto& [name, tag, filter] : {std::tuple{"Allcheats1", 1165, ListFilter::AllGames},
                                            {"NewCheats1", 1166, ListFilter::NewGames},
                                            {"Usercheats1", 1167, ListFilter::UserGames}}) {
        // Copied into a plain variable, because lambdas cannot capture structured bindings before
        // C++20.
        const ListFilter chosen = filter;
        addCommand(name, tag, [this, chosen] { controller_.ApplyFilter(chosen); });
    }
    auto* separator = new QAction(index_);
    separator->setSeparator(true);
    index_->addAction(separator);
    addCommand("Search1", 1168, [this] { SearchClick(); });
}

QStatusBar* GameListPane::BuildStatus() {
    auto* status = new QStatusBar;
    status->setObjectName("status");
    status->setSizeGripEnabled(false);
    positionPanel_ = new QLabel;
    // The position takes a fixed 80 pixels; the filter text gets the rest through stretch 1.
    positionPanel_->setFixedWidth(80);
    filterPanel_ = new QLabel;
    filterPanel_->setMinimumWidth(50);
    status->addWidget(positionPanel_);
    status->addWidget(filterPanel_, 1);
    return status;
}

QTabBar* GameListPane::BuildSystemTabs() {
    systems_ = new QTabBar;
    systems_->setObjectName("systems");
    systems_->setShape(QTabBar::RoundedSouth);
    systems_->setExpanding(false);
    systems_->setDrawBase(false);
    // Every system stays in sight in the narrow pane: long names are cut
    // short rather than scrolled away, and their tab tells them whole.
    systems_->setUsesScrollButtons(false);
    systems_->setElideMode(Qt::ElideRight);
    systems_->setFont(index_->font());
    connect(systems_, &QTabBar::currentChanged, this, Guarded([this](int tab) {
                // An emptied tab bar reports -1, which is no system.
                if (tab >= 0) {
                    controller_.ChangeSystem(static_cast<std::size_t>(tab));
                }
            }));
    return systems_;
}

void GameListPane::ShowSystems(const SystemsCatalogue& catalogue) {
    // Blocked while the tabs are rebuilt, since removing and adding tabs moves the current index
    // and would otherwise call ChangeSystem at each step.
    const QSignalBlocker block(systems_);
    while (systems_->count() > 0) {
        systems_->removeTab(0);
    }
    for (const SystemRecord& system : catalogue.systems) {
        const int tab = systems_->addTab(Ansi(system.name));
        systems_->setTabToolTip(tab, Ansi(system.name));
    }
    // The starting system is selected without a ChangeSystem call.
    systems_->setCurrentIndex(static_cast<int>(catalogue.startSystem));
}

void GameListPane::ShowCurrentSystem(std::size_t system) {
    const QSignalBlocker block(systems_);
    systems_->setCurrentIndex(static_cast<int>(system));
}

void GameListPane::ShowGameList() {
    // Resetting the model changes the current index; the flag keeps that change from reaching
    // Select and is restored on return.
    const QScopedValueRollback showing(showingSelection_, true);
    model_->Reset();
}

void GameListPane::ShowSelection(int row, int top) {
    const QScopedValueRollback showing(showingSelection_, true);
    if (row >= 0) {
        const QModelIndex index = model_->index(row);
        index_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        // With no top row to restore, the selected row is only scrolled into view; with one, the
        // next step places the view.
        if (top < 0) {
            index_->scrollTo(index);
        }
    }
    // top must be a row of the list: for example, top 40 with 30 rows is ignored.
    if (top >= 0 && top < model_->rowCount()) {
        index_->scrollTo(model_->index(top), QAbstractItemView::PositionAtTop);
    }
}

int GameListPane::TopRow() const {
    // Takes the row under a point just inside the viewport's top-left corner; an empty list gives
    // 0.
    const QModelIndex top = index_->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

void GameListPane::ShowSearchText() {
    QStringList items;
    for (const std::string& line : controller_.Search().History()) {
        items << Ansi(line);
    }
    QStringList current;
    for (int i = 0; i < qsearch_->count(); ++i) {
        current << qsearch_->itemText(i);
    }
    // The items are replaced only when the history differs, with signals blocked while they
    // change.
    if (items != current) {
        const QSignalBlocker block(qsearch_);
        qsearch_->clear();
        qsearch_->addItems(items);
    }
    const QString text = Ansi(controller_.Search().Text());
    // The edit text is set only when it differs, so the user's cursor and inline completion are
    // not reset on every call.
    if (qsearch_->currentText() != text) {
        qsearch_->setEditText(text);
    }
}

void GameListPane::ShowStatus(const std::string& position, const std::string& filter) {
    positionPanel_->setText(Ansi(position));
    filterPanel_->setText(Ansi(filter));
}

bool GameListPane::eventFilter(QObject* watched, QEvent* event) {
    try {
        if (watched == index_ && event->type() == QEvent::KeyPress) {
            // A key press the list handles is consumed; any other key goes on to the view.
            return IndexKeyPress(static_cast<QKeyEvent*>(event));
        }
        if (watched == index_->viewport() && event->type() == QEvent::MouseButtonRelease) {
            // Sends the current row, which is -1 when there is none.
            controller_.ClickGame(index_->currentIndex().row());
        }
        if (watched == qsearch_->lineEdit() && event->type() == QEvent::FocusOut) {
            controller_.CommitSearchText();
            ShowSearchText();
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Returns the base filter's answer, so the watched events outside the handled keys still reach
    // their targets.
    return QWidget::eventFilter(watched, event);
}

bool GameListPane::IndexKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Escape goes back to all games.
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
    // Control characters and keys pressed with Control or Alt go to the view; for example, Ctrl+A
    // is not typed into the search.
    if (text.isEmpty() || text.front() < QLatin1Char(' ') ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    // One key can give several characters; each byte in the code page goes to the controller in
    // order.
    for (const char c : FromUi(text)) {
        controller_.TypeChar(c);
    }
    return true;
}

void GameListPane::SearchClick() {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, Ansi(language_.LangText(1159)), Ansi(language_.LangText(1160)), QLineEdit::Normal,
        controller_.HasSystem() ? Ansi(controller_.System().searchText) : QString(), &ok);
    // Cancelling sends an empty string.
    controller_.SearchGames(ok ? FromUi(answer) : std::string());
}

}  // namespace qvl
