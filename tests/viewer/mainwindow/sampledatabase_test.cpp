// The viewer on the sample database that ships with it, as ./run shows it.
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "boxwatcher.h"
#include "platform/folders.h"
#include "support/child.h"
#include "support/readfile.h"
#include "viewer.h"
#include "viewer/entrywidgets/archivepanel.h"
#include "viewer/entrywidgets/textcommands.h"
#include "viewer/mainwindow/creditsbox.h"
#include "viewer/mainwindow/tmain.h"
#include "viewerfolder.h"

namespace qvl {

// Every test gets a fresh viewer on the sample folder, sized 900 by 500 and started, and drops it
// afterwards, so no search text, tab or file from one test reaches the next.
class SampleDatabaseTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The settings are written into the folder before the viewer is built, so the viewer is
        // created with the browser choice already in place.
        home_ = std::make_unique<test::ViewerFolder>();  // settings and temporary folder
        home_->Setting("UseDefBrowser", 0);
        // With UseDefBrowser off, the browser setting names /bin/true, a program that exits at
        // once without doing anything.
        home_->Text("Browser", "/bin/true");
        const char* sample = std::getenv("QVL_SAMPLE_DIR");
        // If QVL_SAMPLE_DIR is unset, this check fails init, and the test that would follow does
        // not run.
        QVERIFY(sample != nullptr);
        // A slash is added to the sample path, matching the folder strings that end in a separator
        // which StartOptions receives in the other tests; the two empty strings are the remaining
        // start options.
        viewer_ = std::make_unique<test::Viewer>(StartOptions{std::string(sample) + "/", "", ""});
        window_ = &viewer_->window;
        window_->resize(900, 500);
        window_->show();
        window_->Start();
        // Both widgets are found by object name and are null if missing; the tests use them
        // without checking, so renaming either widget breaks every test.
        index_ = window_->findChild<QListView*>("index");
        tabs_ = window_->findChild<QTabBar*>("tabs");
    }
    void cleanup() {
        // The viewer is destroyed before the folder that holds its settings and temporary files.
        viewer_.reset();
        home_.reset();
    }

    void startsOnPcWithTheCreditsOfItsFirstGame() {
        QVERIFY(window_->windowTitle().startsWith("Quorvel '98 - "));
        QVERIFY(window_->windowTitle().endsWith(" [PC]"));
        // Row 0 is the first game of the PC list, whose credits the credz box must be running.
        QCOMPARE(index_->currentIndex().row(), 0);
        const auto* credits = window_->findChild<CreditsBox*>("credz");
        QVERIFY(credits != nullptr && credits->Running());
    }

    void findsAGameByTypingAndReadsItsCheats() {
        // Typing into the list finds the game by name, and Return confirms the choice; the current
        // row then reads "Doom".
        QTest::keyClicks(index_, "doom");
        QTest::keyClick(index_, Qt::Key_Return);
        QCOMPARE(index_->currentIndex().data().toString(), QString("Doom"));
        const auto* text = window_->findChild<QPlainTextEdit*>("text");
        QVERIFY(text != nullptr && text->toPlainText().contains("IDDQD"));
    }

    void opensTheHtmlPagesOfAnArchive() {
        QTest::keyClicks(index_, "quake");
        QTest::keyClick(index_, Qt::Key_Return);
        // Index 2 is the tab that both archive tests need for the openhtml button and the unrarg
        // panel.
        tabs_->setCurrentIndex(2);
        auto* open = window_->findChild<QPushButton*>("openhtml");
        QVERIFY(open != nullptr);
        QTest::mouseClick(open, Qt::LeftButton);
        // The pages are unpacked on a worker thread.
        QTRY_VERIFY(std::filesystem::exists(WinTempDir() + "QVL_HTML.TMP/index.html"));
        QTRY_VERIFY(std::filesystem::exists(WinTempDir() + "QVL_HTML.TMP/episode2.html"));
    }

    void extractsTheArchivedCheatFilesOfAGame() {
        QTest::keyClicks(index_, "doom");
        QTest::keyClick(index_, Qt::Key_Return);
        tabs_->setCurrentIndex(2);
        auto* panel = window_->findChild<ArchivePanel*>("unrarg");
        QVERIFY(panel != nullptr && panel->isVisible());
        auto* description = panel->findChild<QPlainTextEdit*>("arcdesc");
        auto* files = panel->findChild<QTreeWidget*>("rarfiles");
        auto* destination = panel->findChild<QLineEdit*>("rardest");
        auto* extract = panel->findChild<QPushButton*>("extract");
        QVERIFY(description && files && destination && extract);
        QCOMPARE(description->toPlainText(), QString("Savegames for every episode"));
        QVERIFY(files->topLevelItemCount() >= 4);
        QCOMPARE(files->topLevelItem(0)->text(ArchivePanel::FileColumn), QString("readme.txt"));

        const std::string target = home_->Dir() + "out/";
        destination->setText(QString::fromStdString(target));
        // The spy and the box watcher exist before the click, so they catch a signal or box that
        // comes during it; count() is checked first because wait() only notices emissions made
        // after it starts.
        QSignalSpy ended(panel, &ArchivePanel::ExtractionEnded);
        test::BoxWatcher done(QMessageBox::Ok);
        QTest::mouseClick(extract, Qt::LeftButton);
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        QVERIFY(std::filesystem::exists(target + "readme.txt"));
        QVERIFY(std::filesystem::exists(target + "saves/doomsav0.dsg"));
        QTRY_VERIFY(done.Seen());
        QCOMPARE(done.Text(), QString("All files were extracted."));
    }

    void savesATextUnderItsGameAndTab() {
        QTest::keyClicks(index_, "doom");
        QTest::keyClick(index_, Qt::Key_Return);
        auto* view = window_->findChild<QPlainTextEdit*>("text");
        QVERIFY(view != nullptr);
        auto* commands = view->findChild<TextCommands*>();
        auto* saveAs = view->findChild<QAction*>("Saveas1");
        QVERIFY(commands != nullptr && saveAs != nullptr);
        const std::string file = home_->Dir() + "doom";
        QString proposed;
        // The first service takes the place of the save dialog: it records the file name offered
        // to the user and answers with a plain-text save to a path without extension, to which
        // ".txt" is added.
        commands->SetServices({[&](const QString& name) {
                                   proposed = name;
                                   return std::optional<TextCommands::SaveChoice>(
                                       {QString::fromStdString(file), SaveKind::Text, {}});
                               },
                               {}});
        saveAs->trigger();
        QCOMPARE(proposed, QString("Doom [CHEATS]"));
        const std::string saved = test::ReadFile(file + ".txt");
        // The title "Doom [CHEATS]" is 13 characters, so it is underlined by 13 dashes, and the
        // lines end in CR LF.
        QVERIFY(saved.starts_with("Doom [CHEATS]\r\n-------------\r\n\r\n"));
        QVERIFY(saved.find("IDDQD") != std::string::npos);
        QVERIFY(saved.find("| Quorvel 98 [") != std::string::npos);
    }

  private:
    std::unique_ptr<test::ViewerFolder> home_;
    std::unique_ptr<test::Viewer> viewer_;
    Tmain* window_ = nullptr;
    QListView* index_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

}  // namespace qvl

QTEST_MAIN(qvl::SampleDatabaseTest)
#include "sampledatabase_test.moc"
