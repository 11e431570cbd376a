// The game list of the main window: quick search by typing, the filters and
// the system tabs, driven through the real window.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "boxwatcher.h"
#include "support/child.h"
#include "support/readfile.h"
#include "viewer.h"
#include "viewer/mainwindow/tmain.h"
#include "viewerfolder.h"

namespace qvl {
namespace {

// A system module whose games each have one English text entry; "*" marks a
// game with news.
std::string SystemModule(const std::string& module, const std::vector<std::string>& games) {
    // Every module opens with the issue keys and one shared "cheats" text. The caption test
    // expects "Issue 3/99" from here, not the "Issue 1/99" of the general index.
    std::string source =
        "@key IssueE Issue 3/99\n@key ShortE 3/99\n@key CompDate 1999-03-01\n"
        "@text cheats\nSome cheats.\n";
    // The game is taken by value, so its news marker can be cut off without changing the caller's
    // list.
    for (std::string game : games) {
        // A trailing "*" becomes a news flag, so "Doom II*" is written as the game "Doom II" with
        // " | news=1".
        const bool news = game.ends_with('*');
        if (news) {
            game.pop_back();
        }
        source += "@game " + game + (news ? " | news=1" : "") + "\n";
        // Each game gets exactly one English entry, whose text is the game name followed by "
        // cheats".
        source += "@entry " + module + " | cheats | Cheats | Cheats | 1 | 0 | E | d | " + game +
                  " cheats\n";
    }
    return source;
}

// Seven games, two of them with news, listed unsorted. The tests thereby also show that the index
// sorts by name, with "!Read me" first and "Dog Days" before "Doom".
const std::vector<std::string> kPcGames = {"Alien Trilogy*", "Doom", "Dog Days", "Dune",
                                           "Doom II*",       "Zork", "!Read me"};

}  // namespace

class TmainTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test with a fresh installation: PC with the seven games above, and Amiga
    // with 80, which is enough rows to scroll. The window is sized and shown before Start, so
    // geometry, visibility and clicks in the tests work on a real layout.
    void init() {
        folder_ = std::make_unique<test::ViewerFolder>();
        folder_->Catalogue({{"PC", "pc.qvm"}, {"Amiga", "amiga.qvm"}});
        folder_->Module("pc.qvm", SystemModule("pc.qvm", kPcGames));
        std::vector<std::string> many;
        // Names run from "Game 100" to "Game 179". Three digits keep text order and number order
        // the same, so row 55 is "Game 155".
        for (int i = 0; i < 80; ++i) {
            many.push_back("Game " + std::to_string(100 + i));
        }
        folder_->Module("amiga.qvm", SystemModule("amiga.qvm", many));
        viewer_ = std::make_unique<test::Viewer>(StartOptions{folder_->Dir(), "", ""});
        window_ = &viewer_->window;
        window_->resize(800, 500);
        window_->show();
        window_->Start();
        // The list is found by its object name, and a failure here fails the test before its body
        // uses index_.
        index_ = window_->findChild<QListView*>("index");
        QVERIFY(index_ != nullptr);
    }
    void cleanup() {
        // The viewer goes first, so its session and window are gone before the temporary program
        // folder they read from is removed.
        viewer_.reset();
        folder_.reset();
    }

    void startsOnTheFirstSystemWithItsFirstGameAndCaption() {
        // The start selects the first system tab and its first sorted game. Status panel 0 shows
        // the one-based position over the row count, here 1 of 7.
        QCOMPARE(Selected(), QString("!Read me"));
        QCOMPARE(window_->windowTitle(), QString("Quorvel '98 - Issue 3/99 [PC]"));
        QCOMPARE(StatusText(0), QString("1/7"));
        QCOMPARE(StatusText(1), QString("All cheats"));
        auto* caption = window_->findChild<QLabel*>("qsearchcaption");
        QVERIFY(caption != nullptr);
        QCOMPARE(caption->text(), QString("Quick search"));
        QVERIFY(caption->isVisible());
    }

    void typingSearchesAndBackspaceSearchesTheShorterText() {
        // Keys typed into the list go to the quick search box and select the first sorted name
        // that matches, regardless of case. So "doo" finds "Doom" ahead of "Doom II". After
        // Backspace, "do" finds "Dog Days", which sorts before "Doom".
        QTest::keyClicks(index_, "doo");
        QCOMPARE(SearchText(), QString("doo"));
        QCOMPARE(Selected(), QString("Doom"));
        QTest::keyClick(index_, Qt::Key_Backspace);
        QCOMPARE(SearchText(), QString("do"));
        QCOMPARE(Selected(), QString("Dog Days"));
    }

    void aTextThatMatchesNothingKeepsTheSelection() {
        // When the longer text "dux" matches nothing, the text still grows but the current game
        // stays "Dune".
        QTest::keyClicks(index_, "du");
        QCOMPARE(Selected(), QString("Dune"));
        QTest::keyClicks(index_, "x");
        QCOMPARE(SearchText(), QString("dux"));
        QCOMPARE(Selected(), QString("Dune"));
    }

    void aClickEndsTheSearchAndTheHistoryKeepsTheFullName() {
        // Return in the search field files the typed "zo" into the history. The later click on the
        // selected row ends the search, empties the field, and replaces that history entry with
        // the full name "Zork".
        QTest::keyClicks(index_, "zo");
        auto* qsearch = window_->findChild<QComboBox*>("qsearch");
        qsearch->lineEdit()->setFocus();
        QTest::keyClick(qsearch->lineEdit(), Qt::Key_Return);
        QCOMPARE(qsearch->itemText(0), QString("zo"));
        const QRect row = index_->visualRect(index_->currentIndex());
        QTest::mouseClick(index_->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(SearchText(), QString());
        QCOMPARE(qsearch->itemText(0), QString("Zork"));
    }

    void escapeUnderNewCheatsShowsAllGamesAndRebuildsNothingUnderAll() {
        // The new-cheats filter keeps the two games marked with "*" plus "!Read me".
        Trigger("NewCheats1");
        QCOMPARE(index_->model()->rowCount(), 3);  // two with news and "!Read me"
        QCOMPARE(StatusText(1), QString("New cheats"));
        // The spy starts after the filter, so only resets caused by Escape are counted. The first
        // Escape returns to all seven games with one reset, and the second, already under All,
        // adds none.
        QSignalSpy resets(index_->model(), &QAbstractItemModel::modelReset);
        QTest::keyClick(index_, Qt::Key_Escape);
        QCOMPARE(index_->model()->rowCount(), 7);
        QCOMPARE(resets.count(), 1);
        QTest::keyClick(index_, Qt::Key_Escape);
        QCOMPARE(resets.count(), 1);
    }

    void aFilterOpensTheFirstGameEvenWhenItWasShownBefore() {
        // Tab 1 is current after the start. After moving to tab 0, a filter that selects the same
        // "!Read me" must still open tab 1 again, so the filter reopens the game rather than
        // skipping an unchanged selection.
        auto* tabs = window_->findChild<QTabBar*>("tabs");
        QCOMPARE(tabs->currentIndex(), 1);  // the first entry tab opened at start
        tabs->setCurrentIndex(0);
        Trigger("NewCheats1");
        QCOMPARE(Selected(), QString("!Read me"));
        QCOMPARE(tabs->currentIndex(), 1);
    }

    void searchingForTheSameTextAgainChangesNothing() {
        // Search answers the name box with "doom". Matching ignores case, so "Doom" and "Doom II"
        // stay, together with "!Read me" as in every filtered list.
        Search("doom");
        QCOMPARE(index_->model()->rowCount(), 3);  // Doom, Doom II and "!Read me"
        QCOMPARE(StatusText(1), QString("Search: doom"));
        index_->setCurrentIndex(index_->model()->index(2, 0));
        // Repeating the text in other case must neither reset the model nor move the current row
        // 2.
        QSignalSpy resets(index_->model(), &QAbstractItemModel::modelReset);
        Search("DOOM");
        QCOMPARE(resets.count(), 0);
        QCOMPARE(index_->currentIndex().row(), 2);
        // After the switch to All, the remembered search text still counts as the same. So
        // searching "doom" again leaves all seven games and the All status.
        Trigger("Allcheats1");
        Search("doom");
        QCOMPARE(index_->model()->rowCount(), 7);
        QCOMPARE(StatusText(1), QString("All cheats"));
    }

    void switchingSystemsRestoresSelectionAndScrollPosition() {
        auto* systems = window_->findChild<QTabBar*>("systems");
        // Each system keeps its own current row and top row.
        systems->setCurrentIndex(1);
        QCOMPARE(window_->windowTitle(), QString("Quorvel '98 - Issue 3/99 [Amiga]"));
        // Row 50 is scrolled to the top first, and selecting row 55, already visible, leaves the
        // scroll position as it is. The top row is read at a point just inside the viewport.
        index_->scrollTo(index_->model()->index(50, 0), QAbstractItemView::PositionAtTop);
        index_->setCurrentIndex(index_->model()->index(55, 0));
        const int top = index_->indexAt(QPoint(2, 2)).row();
        // A top row of 0 would mean nothing scrolled, and the restore check below would prove
        // nothing.
        QVERIFY(top > 0);
        systems->setCurrentIndex(0);
        QCOMPARE(Selected(), QString("!Read me"));
        systems->setCurrentIndex(1);
        QCOMPARE(index_->currentIndex().row(), 55);
        QCOMPARE(index_->indexAt(QPoint(2, 2)).row(), top);
        // Row 55 of 80 shows as "56/80" because the position is one-based.
        QCOMPARE(StatusText(0), QString("56/80"));
    }

    void everyCommandIsThereWithItsCaption() {
        struct Command {
            const char* name;
            bool enabled;
        };
        // Commands of windows still to come are there, never enabled.
        const Command commands[] = {
            {"News1", true},
            {"Support1", true},
            {"Patches1", true},
            {"Exit2", true},
            {"Hexeditor1", false},
            {"Regedit1", true},
            {"ZoreVevevaz1", true},
            {"Preferences2", true},
            {"ModuleExplorer1", true},
            {"Homepage1", true},
            {"Mail1", true},
            {"About1", true},
            {"Site1", true},
            {"Download1", true},
            {"N2", true},
            {"Patchdownload1", true},
            {"Support2", true},
            {"Patches2", true},
            {"ThePatchesScrolls1", true},
            {"ToolButton2", true},
            {"ToolButton4", true},
            {"ToolButton5", true},
            {"ToolButton8", true},
            {"ToolButton6", true},
            {"ToolButton7", true},
            {"ToolButton3", true},
        };
        for (const Command& command : commands) {
            auto& action = test::Child<QAction>(*window_, command.name);
            for (QMenu* menu : window_->findChildren<QMenu*>()) {
                emit menu->aboutToShow();  // the rules are asked as menus open
            }
            // Every command must have a caption. Only Hexeditor1 is expected to be disabled.
            QVERIFY2(!action.text().isEmpty(), command.name);
            QVERIFY2(action.isEnabled() == command.enabled, command.name);
        }
        // English cheats only: no CD order page.
        QVERIFY(!test::Child<QAction>(*window_, "QVL98CDbestellen1").isVisible());
    }

    void theWebCommandsOpenTheMakersPagesForTheSystemShown() {
        // The browser writes down what it was asked to open.
        const std::string browser = folder_->Dir() + "browser.sh";
        // The script writes to a ".part" file and renames it. So once opened.txt exists, it
        // already holds the whole address, and the wait below never reads it half written.
        const std::string opened = folder_->Dir() + "opened.txt";
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > " << opened << ".part && mv "
                               << opened << ".part " << opened << "\n";
        // Owner read, write and execute replace the file's permissions, so the script can be run.
        std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
        // With the default browser off, the viewer runs the program named in browser instead.
        viewer_->session.Store().Values().sbrowser = false;
        viewer_->session.Store().Values().browser = browser;
        // Waits up to the qWaitFor default timeout. On timeout, an empty string makes the
        // comparison fail with a visible value.
        const auto openedAddress = [&opened] {
            return QTest::qWaitFor([&opened] { return std::filesystem::exists(opened); })
                       ? test::ReadFile(opened)
                       : std::string();
        };
        // The Amiga tab is shown, so the address carries sys=amiga.
        test::Child<QTabBar>(*window_, "systems").setCurrentIndex(1);
        Trigger("N2");
        QCOMPARE(openedAddress(),
                 "http://cgi.quorvel.example/cgi-bin/dc.cgi?lang=eng&sys=amiga&cap=new");
        // The file is removed, so the next wait sees only the address from the image click.
        std::filesystem::remove(opened);
        QTest::mouseClick(&test::Child<QLabel>(*window_, "Image5"), Qt::LeftButton);
        QCOMPARE(openedAddress(), "http://www.quorvel.example/");
    }

    void aDropDownOpensBelowItsButtonOnAnyMouseButton() {
        QWidget* button = test::Child<QToolBar>(*window_, "ToolBar1")
                              .widgetForAction(&test::Child<QAction>(*window_, "ToolButton2"));
        QVERIFY(button != nullptr);
        auto& menu = test::Child<QMenu>(*window_, "wwwmenu");
        // A right click must open the menu too. QTRY_VERIFY polls because the menu appears after
        // the click returns.
        QTest::mouseClick(button, Qt::RightButton);
        QTRY_VERIFY(menu.isVisible());
        // The menu's top-left corner lies 55 pixels below the button's top-left corner.
        QCOMPARE(menu.pos(), button->mapToGlobal(QPoint(0, 55)));
        // Hidden so that no open menu is left for cleanup.
        menu.hide();
    }

    // Switched off, the tool bar leaves a thin strip instead of vanishing,
    // and it comes back whole when switched on again.
    void theToolBarSettingCollapsesItToAStrip() {
        auto& toolBar = test::Child<QToolBar>(*window_, "ToolBar1");
        const QWidget* centre = window_->centralWidget();
        const int centreTop = centre->y();
        Settings& v = viewer_->session.Store().Values();
        // The rounds go off, on, off, and FormResize applies each setting. Collapsed, the bar is 3
        // pixels high and the centre moves up by the rest of the bar, so with a 40-pixel bar it
        // moves up 37. The last round checks the collapse again after a restore.
        for (const bool shown : {false, true, false}) {
            v.toolbar = shown;
            window_->FormResize();
            QTRY_COMPARE(toolBar.height(), shown ? toolBar.sizeHint().height() : 3);
            QVERIFY(toolBar.isVisible());
            QTRY_COMPARE(centre->y(),
                         shown ? centreTop : centreTop - toolBar.sizeHint().height() + 3);
        }
    }

    // Rolled up, only the menu bar with the roller's buttons remains; rolled
    // down, the window is as before, and a window closed while rolled up
    // keeps its whole height for the next start.
    void theRollerRollsTheWindowUpToItsMenuBarAndBack() {
        // Two rounds show that rolling works more than once.
        auto& roll = test::Child<QAction>(*window_, "rollup");
        QWidget* centre = window_->centralWidget();
        const QSize size = window_->size();
        for (int round = 0; round < 2; ++round) {
            roll.trigger();
            // Rolled up, the window is exactly as tall as its menu bar.
            QTRY_COMPARE(window_->height(), window_->menuBar()->height());
            QVERIFY(!centre->isVisible());
            QVERIFY(roll.isChecked());
            roll.trigger();
            // Rolled down, the size from before returns.
            QTRY_COMPARE(window_->size(), size);
            QVERIFY(centre->isVisible());
            QVERIFY(test::Child<QToolBar>(*window_, "ToolBar1").isVisible());
        }
        // Closing while rolled up must store the unrolled height, not the height of the menu bar.
        roll.trigger();
        window_->close();
        QCOMPARE(viewer_->session.Store().Values().window.height, size.height());
    }

    // Changing window flags hides a Qt widget, so each toggle checks both the flag and that the
    // window is still visible.
    void stayOnTopIsOfferedAfterTheStartAndKeepsTheWindowShown() {
        auto& onTop = test::Child<QAction>(*window_, "stayontop");
        QVERIFY(onTop.isEnabled());
        for (const bool on : {true, false}) {
            onTop.trigger();
            QCOMPARE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QVERIFY(window_->isVisible());
        }
    }

  private:
    // Text of the current row, or an empty string when no row is current.
    QString Selected() const { return index_->currentIndex().data().toString(); }
    QString SearchText() const { return test::Child<QComboBox>(*window_, "qsearch").currentText(); }
    // Panel n is the n-th label found under the status bar, so the tests rely on the order in
    // which findChildren returns them.
    QString StatusText(int panel) const {
        const auto labels = test::Child<QStatusBar>(*window_, "status").findChildren<QLabel*>();
        return labels.value(panel)->text();
    }
    void Trigger(const char* action) { test::Child<QAction>(*window_, action).trigger(); }
    // The watcher is armed before the command, so it can see the box the command opens and give it
    // the answer. The box's prompt text is checked too.
    void Search(const QString& answer) {
        test::BoxWatcher box(answer);
        Trigger("Search1");
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("Show only games whose name contains:"));
    }

    std::unique_ptr<test::ViewerFolder> folder_;
    std::unique_ptr<test::Viewer> viewer_;
    Tmain* window_ = nullptr;
    QListView* index_ = nullptr;
};

}  // namespace qvl

QTEST_MAIN(qvl::TmainTest)
#include "tmain_test.moc"
