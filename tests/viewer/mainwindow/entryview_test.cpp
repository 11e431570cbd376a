// The entry view: tabs, the text view, credits and the entry list, driven
// through the real window.
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "boxwatcher.h"
#include "platform/folders.h"
#include "support/child.h"
#include "viewer.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/mainwindow/creditsbox.h"
#include "viewer/mainwindow/tmain.h"
#include "viewerfolder.h"

namespace qvl {
namespace {

// A title line and then 200 numbered lines, so the text view has enough to scroll to position 100.
std::string LongText(const std::string& title) {
    std::string text = title + "\n";
    for (int i = 1; i <= 200; ++i) {
        text += "Line " + std::to_string(i) + "\n";
    }
    return text;
}

// Builds the text of pc.qvm: issue keys, text blocks named by @text, then games whose @entry lines
// name a module, a block and German and English captions. Only "Savegames and passwords" proves
// that the English caption is the one shown.
std::string EntryModule() {
    std::string credits;
    for (int i = 1; i <= 10; ++i) {
        credits += "Credit " + std::to_string(i) + "\n";
    }
    // The hidden block opens with a ~G part and blank lines before "First line", for the test of
    // where a text starts. The credits block has ten lines.
    return "@key IssueE Issue 3/99\n@key ShortE 3/99\n@key CompDate 1999-03-01\n"
           "@text one\n" +
           LongText("ONE") + "@text two_a\n" + LongText("TWO A") + "@text two_b\n" +
           LongText("TWO B") +
           "@text hidden\n~G\nNur deutsch\n~B\n\n\nFirst line\n\nLast line\n"
           "@text credits\n" +
           credits +
           // A: one text tab and a link; B: two text tabs; C: hidden and empty
           // lines first, then credits, then an entry whose module is missing.
           "@game A one text\n"
           "@entry pc.qvm | one | Text | Text | 1 | 0 | E | d | Long text\n"
           "@entry pc.qvm | http://www.quorvel.example/a | Web | Web | 4 | 0 | E | d | Page\n"
           "@game B two texts\n"
           "@entry pc.qvm | two_a | First | First | 1 | 0 | E | d | First\n"
           "@entry pc.qvm | two_b | Spielstaende und Passwoerter | Savegames and passwords | 5 | 0 "
           "| "
           "E | d | Second\n"
           "@game C others\n"
           "@entry pc.qvm | hidden | Hidden | Hidden | 1 | 1 | E | d | Hidden lines\n"
           "@entry pc.qvm | credits | Credits | Credits | 6 | 0 | E | d | Credits\n"
           "@entry gone.qvm | x | Gone | Gone | 1 | 0 | E | d | Missing module\n"
           // F: a good text, then one in a damaged module.
           "@game F damaged\n"
           "@entry pc.qvm | one | Good | Good | 1 | 0 | E | d | Good text\n"
           "@entry bad.qvm | one | Bad | Bad | 1 | 0 | E | d | Damaged text\n";
}

// A module that is also a RAR archive: a packed text block and the pages of
// an HTML entry.
constexpr const char* kArchiveModule =
    "@archive rar4\n"
    "@archived packed 3\nPacked cheats\n"
    "@file site/index.html\n<html>start</html>\n"
    "@file site/img/logo.txt\nlogo\n"
    "@file other/index.html\n<html>other</html>\n";

// A game whose entries lie in that archive module.
constexpr const char* kArchiveGame =
    "@game D archive\n"
    "@entry web.qvm | packed | Packed | Packed | 1 | 0 | E | d | Packed text\n"
    "@entry web.qvm | site | Pages | Pages | 3 | 0 | E | d | The pages\n"
    "@entry web.qvm | empty | Nothing | Nothing | 3 | 0 | E | d | No pages\n"
    "@game E files\n"
    "@entry web.qvm | nofiles | Files | Files | 2 | 0 | E | d | No files\n";

}  // namespace

class EntryViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Each test gets a fresh installation: one PC system, pc.qvm holding the entries and the
        // archive games, web.qvm as the archive, and bad.qvm, whose content is no module, for game
        // F.
        folder_ = std::make_unique<test::ViewerFolder>();
        folder_->Catalogue({{"PC", "pc.qvm"}});
        folder_->Module("pc.qvm", EntryModule() + kArchiveGame);
        folder_->Module("web.qvm", kArchiveModule);
        std::ofstream(folder_->Dir() + "bad.qvm") << "not a module at all";
        // The browser is a program that ends at once, so nothing opens.
        folder_->Setting("UseDefBrowser", 0);
        folder_->Text("Browser", "/bin/true");
        viewer_ = std::make_unique<test::Viewer>(StartOptions{folder_->Dir(), "", ""});
        window_ = &viewer_->window;
        // The window is sized and shown before Start, so the widgets have real geometry for the
        // layout checks below.
        window_->resize(900, 400);
        window_->show();
        window_->Start();
        index_ = window_->findChild<QListView*>("index");
        tabs_ = window_->findChild<QTabBar*>("tabs");
        text_ = window_->findChild<QPlainTextEdit*>("text");
        urlloc_ = window_->findChild<QLineEdit*>("urlloc");
        // A QVERIFY in init fails the test before its body runs if any widget is not found by its
        // object name.
        QVERIFY(index_ && tabs_ && text_ && urlloc_);
    }
    void cleanup() {
        // Torn down in the reverse of creation, since the viewer was started on the folder's
        // directory.
        viewer_.reset();
        folder_.reset();
    }

    // Game A's tabs are the index at 0, its text at 1 and its link at 2. Opening the game selects
    // tab 1. A single text tab is not reloaded when left and revisited, so its scroll position of
    // 100 survives.
    void aSingleTextTabKeepsItsScrollPosition() {
        OpenGame("a");
        QCOMPARE(tabs_->count(), 3);
        QCOMPARE(tabs_->currentIndex(), 1);
        QVERIFY(text_->toPlainText().startsWith("ONE\n"));
        text_->verticalScrollBar()->setValue(100);
        tabs_->setCurrentIndex(2);
        QCOMPARE(urlloc_->text(), QString("http://www.quorvel.example/a"));
        tabs_->setCurrentIndex(1);
        QCOMPARE(text_->verticalScrollBar()->value(), 100);
    }

    // Ctrl+PageDown and Ctrl+PageUp wrap around: from tab 2 the next step goes to 0, and back from
    // 0 to 2. The window must be active for the keys to reach the list.
    void controlPageDownAndUpStepThroughTheTabs() {
        OpenGame("a");
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QTest::keyClick(index_, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs_->currentIndex(), 2);
        QTest::keyClick(index_, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs_->currentIndex(), 0);
        QTest::keyClick(index_, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs_->currentIndex(), 2);
        QCOMPARE(urlloc_->text(), QString("http://www.quorvel.example/a"));
    }

    // The browser is changed in the live store after the start, so the click reads the new value.
    // The watcher is made before the click because the box is modal, and the click returns only
    // once the box is answered.
    void aBrowserThatCannotStartIsNamedInAnErrorBox() {
        OpenGame("a");
        tabs_->setCurrentIndex(2);
        viewer_->session.Store().Values().browser = "/nonexistent/browser";
        test::BoxWatcher box(QMessageBox::Cancel);
        auto* open = window_->findChild<QPushButton*>("openlink");
        QVERIFY(open != nullptr);
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("Couldn't execute: /nonexistent/browser"));
    }

    // With two text tabs, each visit reloads the block, so coming back to tab 1 shows TWO A from
    // the top: the scroll position is 0, not 100.
    void twoTextTabsReloadOnEveryVisit() {
        OpenGame("b");
        QVERIFY(text_->toPlainText().startsWith("TWO A\n"));
        text_->verticalScrollBar()->setValue(100);
        tabs_->setCurrentIndex(2);
        QVERIFY(text_->toPlainText().startsWith("TWO B\n"));
        tabs_->setCurrentIndex(1);
        QVERIFY(text_->toPlainText().startsWith("TWO A\n"));
        QCOMPARE(text_->verticalScrollBar()->value(), 0);
    }

    // The English caption is shown, and the first column must fit it: wider than 110 pixels and at
    // least as wide as its size hint.
    void theTypeColumnIsAsWideAsItsCaptions() {
        OpenGame("b");
        auto* rows = window_->findChild<QTreeWidget*>("subindex");
        QVERIFY(rows != nullptr);
        QCOMPARE(rows->topLevelItem(1)->text(0), QString("Savegames and passwords"));
        QVERIFY(rows->columnWidth(0) > 110);
        QVERIFY(rows->columnWidth(0) >=
                static_cast<const QAbstractItemView*>(rows)->sizeHintForColumn(0));
    }

    void theHtmlPanelsButtonSitsUnderTheDescription() {
        // Taller than the 400 set in init, so a button pushed to the panel's bottom would show up
        // as a large gap.
        window_->resize(900, 800);
        OpenGame("d");
        tabs_->setCurrentIndex(2);
        auto* description = window_->findChild<QPlainTextEdit*>("chtdesc");
        auto* open = window_->findChild<QPushButton*>("openhtml");
        QVERIFY(description != nullptr && open != nullptr);
        QTRY_VERIFY(open->isVisible());
        // A few lines of description, not the panel's whole height.
        const int top = description->mapTo(window_, QPoint(0, 0)).y();
        const int gap = open->mapTo(window_, QPoint(0, 0)).y() - top;
        QVERIFY2(gap < 10 * description->fontMetrics().lineSpacing() + 30,
                 qPrintable(QString::number(gap)));
    }

    // Game C opens on the hidden entry's text. The ~G part and the leading blank lines are
    // dropped, while the blank line between the two lines is kept.
    void aTextStartsWithItsFirstNonEmptyVisibleLine() {
        OpenGame("c");
        QCOMPARE(text_->toPlainText(), QString("First line\n\nLast line\n"));
    }

    // The credits label is 160 high and starts at y equal to the box height, just below the
    // visible area. A click toggles the scrolling, and leaving the tab stops it.
    void creditsStartBelowTheBoxAndAClickPausesThem() {
        OpenGame("c");
        tabs_->setCurrentIndex(2);
        auto* credits = window_->findChild<CreditsBox*>("credz");
        QVERIFY(credits != nullptr);
        QVERIFY(credits->isVisible());
        QCOMPARE(credits->Label()->height(), 160);
        QCOMPARE(credits->Label()->y(), credits->height());
        QVERIFY(credits->Running());
        QTest::mouseClick(credits, Qt::LeftButton);
        QVERIFY(!credits->Running());
        QTest::mouseClick(credits, Qt::LeftButton);
        QVERIFY(credits->Running());
        tabs_->setCurrentIndex(0);
        QVERIFY(!credits->Running());
    }

    // Three rows, one per entry, but only two entry tabs, since gone.qvm is not installed. The row
    // for that entry reads -1 in column 5.
    void theEntryListShowsTabsOnlyForEntriesThatCanBeShown() {
        OpenGame("c");
        auto* rows = window_->findChild<QTreeWidget*>("subindex");
        QVERIFY(rows != nullptr);
        QCOMPARE(rows->topLevelItemCount(), 3);
        QCOMPARE(tabs_->count(), 3);  // "Index", the text, the credits
        QCOMPARE(rows->topLevelItem(2)->text(5), QString("-1"));
    }

    // The double click is sent as the signal, so no row geometry is needed. Row 1, the credits,
    // opens tab 2. Row 2, the missing module, shows a box with Cancel only and leaves the index
    // tab selected.
    void doubleClickOpensARowsTabOrSaysTheEntryIsMissing() {
        OpenGame("c");
        tabs_->setCurrentIndex(0);
        auto* rows = window_->findChild<QTreeWidget*>("subindex");
        QVERIFY(rows != nullptr);
        emit rows->itemDoubleClicked(rows->topLevelItem(1), 0);
        QCOMPARE(tabs_->currentIndex(), 2);
        tabs_->setCurrentIndex(0);
        test::BoxWatcher box(QMessageBox::Cancel);
        emit rows->itemDoubleClicked(rows->topLevelItem(2), 0);
        QVERIFY(box.Seen());
        QCOMPARE(
            box.Text(),
            QString("This entry is not available: the module that holds it is not installed."));
        QCOMPARE(box.Buttons(), QMessageBox::StandardButtons(QMessageBox::Cancel));
        QCOMPARE(tabs_->currentIndex(), 0);
    }

    // Game D's first entry is stored packed in the archive; it must show unpacked, and the
    // "decompressing" label must be hidden once that is done.
    void aPackedTextIsUnpackedAndShown() {
        OpenGame("d");
        QCOMPARE(text_->toPlainText(), QString("Packed cheats\n"));
        const auto* decompressing = window_->findChild<QLabel*>("decompressing");
        QVERIFY(decompressing != nullptr && !decompressing->isVisible());
    }

    // The "site" pages land in QVL_HTML.TMP under the temporary folder without their "site/"
    // prefix, while deeper folders are kept, so img/logo.txt stays one level down.
    void openhtmlUnpacksTheEntrysFolderFlat() {
        OpenGame("d");
        tabs_->setCurrentIndex(2);
        QVERIFY(OpenHtml());
        const std::string pages = WinTempDir() + "QVL_HTML.TMP/";
        QVERIFY(std::filesystem::exists(pages + "index.html"));
        QVERIFY(std::filesystem::exists(pages + "img/logo.txt"));
        std::ifstream page(pages + "index.html");
        std::string first;
        std::getline(page, first);
        QCOMPARE(QString::fromStdString(first).trimmed(), QString("<html>start</html>"));
    }

    // The entry "empty" matches no file in the archive. The extraction window closes before the
    // box is seen, so the test waits for the box after OpenHtml returns.
    void openhtmlWithoutPagesSaysTheExtractionFailed() {
        OpenGame("d");
        tabs_->setCurrentIndex(3);
        test::BoxWatcher box(QMessageBox::Cancel);
        QVERIFY(OpenHtml());
        QVERIFY(QTest::qWaitFor([&box] { return box.Seen(); }));
        QCOMPARE(box.Text(), QString("The extraction failed."));
        QVERIFY(!std::filesystem::exists(WinTempDir() + "QVL_HTML.TMP/index.html"));
    }

    void anArchivePanelsMessagesNameTheGameAndTheTabShownAtOnce() {
        // Game E has one entry, so its tab opens with the game. The box's first line names the
        // game and the tab caption in brackets.
        OpenGame("e");  // its only entry's tab opens with the game
        QCOMPARE(tabs_->currentIndex(), 1);
        test::BoxWatcher box(QMessageBox::Ok);
        auto* extract = window_->findChild<QPushButton*>("extract");
        QVERIFY(extract != nullptr);
        QTest::mouseClick(extract, Qt::LeftButton);
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("E files [Files]\nUNRAR: No files to extract"));
    }

    // The first text loads from pc.qvm. Switching to the one in bad.qvm shows an error box and
    // leaves the view empty, rather than keeping ONE.
    void aTextThatFailsToLoadLeavesTheViewEmpty() {
        OpenGame("f");
        QVERIFY(text_->toPlainText().startsWith("ONE\n"));
        test::BoxWatcher box(QMessageBox::Ok);
        tabs_->setCurrentIndex(2);
        QVERIFY(box.Seen());
        QCOMPARE(text_->toPlainText(), QString());
    }

  private:
    // Clicks the HTML panel's button; true once the unpacking has ended and
    // closed the extraction window.
    bool OpenHtml() {
        auto* open = window_->findChild<QPushButton*>("openhtml");
        auto* extractdlg = window_->findChild<Textractdlg*>("extractdlg");
        // False if either the button or the extraction window is missing, so a caller's QVERIFY
        // fails instead of clicking nothing.
        if (open == nullptr || extractdlg == nullptr) {
            return false;
        }
        QTest::mouseClick(open, Qt::LeftButton);
        // The click returns before the unpacking ends; qWaitFor spins the event loop until the
        // extraction window hides, or gives false at its default timeout.
        return QTest::qWaitFor([extractdlg] { return !extractdlg->isVisible(); });
    }
    // Types the name's start into the list and opens the game with Enter.
    void OpenGame(const char* start) {
        // Typing into the list drives its quick search, which selects the first game whose name
        // starts with the text, so "b" picks "B two texts". Enter then opens it.
        QTest::keyClicks(index_, start);
        QTest::keyClick(index_, Qt::Key_Return);
    }

    std::unique_ptr<test::ViewerFolder> folder_;
    std::unique_ptr<test::Viewer> viewer_;
    // The window is owned by viewer_; this pointer is invalid after cleanup.
    Tmain* window_ = nullptr;
    QListView* index_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLineEdit* urlloc_ = nullptr;
};

}  // namespace qvl

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test, with
// init before it and cleanup after it.
QTEST_MAIN(qvl::EntryViewTest)
#include "entryview_test.moc"
