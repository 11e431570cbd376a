// The viewer on the sample database that ships with it, as ./run shows it.
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "platform/folders.h"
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

  private:
    std::unique_ptr<test::ViewerFolder> home_;
    std::unique_ptr<Tmain> window_;
    QListView* index_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

}  // namespace qvl

QTEST_MAIN(qvl::SampleDatabaseTest)
#include "sampledatabase_test.moc"
