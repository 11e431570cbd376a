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
#include "support/readfile.h"
#include "viewer/entrywidgets/archivepanel.h"
#include "viewer/entrywidgets/textcommands.h"
#include "viewer/mainwindow/creditsbox.h"
#include "viewer/mainwindow/tmain.h"
#include "viewerfolder.h"

namespace qvl {

class SampleDatabaseTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home_ = std::make_unique<test::ViewerFolder>();  // settings and temporary folder
        home_->Setting("UseDefBrowser", 0);
        home_->Text("Browser", "/bin/true");
        window_ = std::make_unique<Tmain>(
            StartOptions{std::string(std::getenv("QVL_SAMPLE_DIR")) + "/", "", ""});
        window_->resize(900, 500);
        window_->show();
        window_->Start();
        index_ = window_->findChild<QListView*>("index");
        tabs_ = window_->findChild<QTabBar*>("tabs");
    }
    void cleanup() {
        window_.reset();
        home_.reset();
    }

    void startsOnPcWithTheCreditsOfItsFirstGame() {
        QVERIFY(window_->windowTitle().startsWith("Quorvel '98 - "));
        QVERIFY(window_->windowTitle().endsWith(" [PC]"));
        QCOMPARE(index_->currentIndex().row(), 0);
        QVERIFY(window_->findChild<CreditsBox*>("credz")->Running());
    }

    void findsAGameByTypingAndReadsItsCheats() {
        QTest::keyClicks(index_, "doom");
        QTest::keyClick(index_, Qt::Key_Return);
        QCOMPARE(index_->currentIndex().data().toString(), QString("Doom"));
        QVERIFY(window_->findChild<QPlainTextEdit*>("text")->toPlainText().contains("IDDQD"));
    }

    void opensTheHtmlPagesOfAnArchive() {
        QTest::keyClicks(index_, "quake");
        QTest::keyClick(index_, Qt::Key_Return);
        tabs_->setCurrentIndex(2);
        QTest::mouseClick(window_->findChild<QPushButton*>("openhtml"), Qt::LeftButton);
        QVERIFY(std::filesystem::exists(WinTempDir() + "QVL_HTML.TMP/index.html"));
        QVERIFY(std::filesystem::exists(WinTempDir() + "QVL_HTML.TMP/episode2.html"));
    }

    void extractsTheArchivedCheatFilesOfAGame() {
        QTest::keyClicks(index_, "doom");
        QTest::keyClick(index_, Qt::Key_Return);
        tabs_->setCurrentIndex(2);
        auto* panel = window_->findChild<ArchivePanel*>("unrarg");
        QVERIFY(panel->isVisible());
        QCOMPARE(window_->findChild<QPlainTextEdit*>("arcdesc")->toPlainText(),
                 QString("Savegames for every episode"));
        auto* files = panel->findChild<QTreeWidget*>("rarfiles");
        QVERIFY(files->topLevelItemCount() >= 4);
        QCOMPARE(files->topLevelItem(0)->text(ArchivePanel::FileColumn), QString("readme.txt"));

        const std::string target = home_->Dir() + "out/";
        panel->findChild<QLineEdit*>("rardest")->setText(QString::fromStdString(target));
        QSignalSpy ended(panel, &ArchivePanel::ExtractionEnded);
        test::BoxWatcher done(QMessageBox::Ok);
        QTest::mouseClick(panel->findChild<QPushButton*>("extract"), Qt::LeftButton);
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
        auto* commands = view->findChild<TextCommands*>();
        QVERIFY(commands != nullptr);
        const std::string file = home_->Dir() + "doom";
        QString proposed;
        commands->SetServices({[&](const QString& name) {
                                   proposed = name;
                                   return std::optional<TextCommands::SaveChoice>(
                                       {QString::fromStdString(file), SaveKind::Text});
                               },
                               {}});
        view->findChild<QAction*>("Saveas1")->trigger();
        QCOMPARE(proposed, QString("Doom [CHEATS]"));
        const std::string saved = test::ReadFile(file + ".txt");
        QVERIFY(saved.starts_with("Doom [CHEATS]\r\n-------------\r\n\r\n"));
        QVERIFY(saved.find("IDDQD") != std::string::npos);
        QVERIFY(saved.find("| Quorvel 98 [") != std::string::npos);
    }

  private:
    std::unique_ptr<test::ViewerFolder> home_;
    std::unique_ptr<Tmain> window_;
    QListView* index_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

}  // namespace qvl

QTEST_MAIN(qvl::SampleDatabaseTest)
#include "sampledatabase_test.moc"
