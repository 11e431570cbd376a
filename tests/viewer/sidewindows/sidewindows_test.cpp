// The news and support viewer, the patches window and the module statistics,
// each opened from its menu item of a whole viewer on the sample database.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/readfile.h"
#include "viewer/mainwindow/boxwatcher.h"
#include "viewer/mainwindow/viewer.h"
#include "viewer/mainwindow/viewerfolder.h"
#include "viewer/session/viewersession.h"
#include "viewer/sidewindows/tlv.h"
#include "viewer/sidewindows/tpat.h"
#include "viewer/sidewindows/tstat.h"

namespace qvl {

class SideWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home_ = std::make_unique<test::ViewerFolder>();
        const char* sample = std::getenv("QVL_SAMPLE_DIR");
        // Fails the test here if the sample folder is not named, before any path is built from it.
        QVERIFY(sample != nullptr);
        sample_ = std::string(sample) + "/";
        // The browser writes the address it was given where the test reads it.
        browsed_ = home_->Dir() + "browsed";
        const std::string browser = home_->Dir() + "browser.sh";
        // The script writes its first argument, unchanged, to the browsed file, which a test can
        // then read back.
        std::ofstream(browser) << "#!/bin/sh\nprintf %s \"$1\" > '" << browsed_ << "'\n";
        // Makes the script executable; without this the viewer could not run it as the browser.
        std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
        // The default browser is turned off, so the viewer launches the script named in Browser.
        home_->Setting("UseDefBrowser", 0);
        home_->Text("Browser", browser);
        // The alternative module folder sits next to the sample folder, which is where the
        // statistics find the module they report as "alt. dir".
        home_->Text("AltModDir", sample_ + "../altdir/");
    }
    void cleanup() {
        // The viewer is released first because it runs on the home folder.
        viewer_.reset();
        home_.reset();
    }

    void theNewsViewerShowsTopicsAndKeepsItsPlace() {
        Start(sample_);
        bool checked = false;
        // Registered before Trigger, since the trigger blocks while the modal window is open and
        // only the timer can reach it.
        WhenShown<Tlv>("lv", [&](Tlv* lv) {
            auto* index = lv->findChild<QListWidget*>("index");
            auto* text = lv->findChild<QPlainTextEdit*>("text");
            auto* splitter = lv->findChild<QSplitter*>("splitter");
            QVERIFY(index && text && splitter);
            QCOMPARE(lv->windowTitle(), QString("News"));
            QCOMPARE(index->count(), 3);
            QCOMPARE(index->item(0)->text(), QString("Issue 12/1998"));
            QVERIFY(text->toPlainText().startsWith("ISSUE 12/1998\n"));
            QVERIFY(text->isReadOnly());
            QCOMPARE(index->palette().color(QPalette::Base), QColor(Qt::blue));
            QCOMPARE(index->visualItemRect(index->item(1)).height(), Tlv::kRowHeight);
            QVERIFY(splitter->sizes().at(0) >= Tlv::kMinimumSide);
            // Clicking the third topic replaces the text, which now starts with that topic's
            // heading.
            QTest::mouseClick(index->viewport(), Qt::LeftButton, {},
                              index->visualItemRect(index->item(2)).center());
            QVERIFY(text->toPlainText().startsWith("CHRISTMAS CONTEST"));
            // The new geometry is set just before WhenShown rejects the window. The session's
            // topic placement afterwards shows that closing stored the size.
            lv->setGeometry(40, 50, 600, 400);
            checked = true;
        });
        Trigger("News1");
        QVERIFY(checked);
        const WindowGeometry& placement = viewer_->session.Values().topicWindow;
        QCOMPARE(placement.width, 600);
        QCOMPARE(placement.height, 400);
    }

    void aMissingModuleIsReportedAndNoWindowShows() {
        // Only one module is installed, so the support module the menu asks for does not exist.
        home_->Catalogue({{"PC", "pc.qvm"}});
        home_->Module("pc.qvm",
                      "@game Doom\n@entry pc | doom | Tipps | Hints | 1 | 0 | E | a | b\n"
                      "@text doom\nIDDQD\n");
        Start(home_->Dir());
        // Armed before the trigger, because the box is modal and appears during it.
        test::BoxWatcher box(QMessageBox::Cancel);
        Trigger("Support1");
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("The module SUPPORT.QVM (Support) was not found. "
                                     "Please install it again."));
        QCOMPARE(box.Buttons(), QMessageBox::StandardButtons(QMessageBox::Cancel));
        // After the error, no news window is created at all.
        QVERIFY(viewer_->window.findChild<Tlv*>("lv") == nullptr);
    }

    void thePatchesWindowListsPatchesAndOpensTheirPage() {
        Start(sample_);
        bool checked = false;
        WhenShown<Tpat>("pat", [&](Tpat* pat) {
            auto* header = pat->findChild<QHeaderView*>("HeaderControl1");
            auto* plist = pat->findChild<QListWidget*>("plist");
            auto* status = pat->findChild<QStatusBar*>("status");
            QVERIFY(header && plist && status);
            QCOMPARE(pat->windowTitle(), QString("Patches"));
            QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QString("File"));
            QCOMPARE(header->sectionSize(0), 450);
            QCOMPARE(header->sectionSize(3), 80);
            QCOMPARE(status->findChild<QLabel*>("statusPanel")->text(),
                     QString("Patch list of 12 patches, 12/1998"));
            QCOMPARE(plist->count(), 10);  // the English ones and those for all
            QVERIFY(plist->item(9)->text().startsWith("Baldur's Gate 1.1.4315|"));
            const QRect row = plist->visualItemRect(plist->item(1));
            QCOMPARE(row.height(), 16);
            QTest::mouseClick(plist->viewport(), Qt::LeftButton, {}, row.center());
            // The double click on the second row opens that patch's page in the browser script.
            QTest::mouseDClick(plist->viewport(), Qt::LeftButton, {}, row.center());
            checked = true;
        });
        Trigger("Patches1");
        QVERIFY(checked);
        // The script runs apart from the test, so both checks retry until its file appears and
        // holds the address.
        QTRY_VERIFY(std::filesystem::exists(browsed_));
        QTRY_COMPARE(test::ReadFile(browsed_),
                     std::string("http://cgi.quorvel.example/cgi-bin/dlp.cgi?lang=eng&sys=pc"
                                 "&file=quake106.zip"));
    }

    void theStatisticsShowScanningThenTheModulesOfTheSystem() {
        Start(sample_);
        // The system is switched by name before the window opens, so the statistics cover Saturn.
        MainController& controller = viewer_->session.Controller();
        for (std::size_t i = 0; i < controller.Catalogue().systems.size(); ++i) {
            if (controller.Catalogue().systems[i].name == "Saturn") {
                controller.ChangeSystem(i);
            }
        }
        QStringList rows;
        QString firstRow;
        QString title;
        WhenShown<Tstat>("stat", [&](Tstat* stat) {
            auto* stats = stat->findChild<QTreeWidget*>("stats");
            QVERIFY(stats != nullptr);
            // Read as soon as the window shows, while the scan still runs, so it holds the
            // placeholder row.
            firstRow = stats->topLevelItem(0)->text(0);
            title = stat->windowTitle();
            QCOMPARE(stats->headerItem()->text(1), QString("installed"));
            // Waits for the scan to end before the rows are collected.
            QTRY_VERIFY(!stat->Scanning());
            for (int i = 0; i < stats->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int column = 0; column < stats->columnCount(); ++column) {
                    cells << stats->topLevelItem(i)->text(column);
                }
                rows << cells.join('|');
            }
            QCOMPARE(stats->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0);  // missing
            QCOMPARE(stats->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);  // present
        });
        Trigger("ModuleExplorer1");
        QCOMPARE(firstRow, QString("Scanning..."));
        QCOMPARE(title, QString("Module statistics [Saturn]"));
        // The totals are column sums: "Installed modules" adds the alt. dir and yes rows (1+6=7,
        // 1+26=27), and "All modules" also adds the missing one (1+1+6=8, 2+1+26=29).
        QCOMPARE(rows,
                 (QStringList{
                     " SATCD.QVM|missing|1|2|2|1|2|0|0|0", " SATEXTRA.QVM|alt. dir|1|1|2|2|2|0|0|0",
                     " SATURN.QVM|yes|6|26|27|2|26|0|0|0", "All modules|-|8|29|31|5|30|0|0|0",
                     "Installed modules|-|7|27|29|4|28|0|0|0"}));
    }

    // The statistics read the system's module from the program folder only:
    // from anywhere else the scan ends in the error box and the window keeps
    // its "Scanning..." row.
    void aSystemModuleOutsideTheProgramFolderLeavesScanning() {
        home_->Catalogue({{"PC", "pc.qvm"}});
        // The module is put in a subfolder, outside the program folder the statistics read from.
        home_->Module("modules/pc.qvm",
                      "@game Doom\n@entry pc | doom | Tipps | Hints | 1 | 0 | E | a | b\n"
                      "@text doom\nIDDQD\n");
        Start(home_->Dir());
        QString error;
        QString row;
        WhenShown<Tstat>("stat", [&](Tstat* stat) {
            // Made inside the check, because the error box only comes up while the statistics
            // window is already modal. QTRY keeps events running until the box has shown.
            test::BoxWatcher box(QMessageBox::Ok);
            QTRY_VERIFY(box.Seen());
            error = box.Text();
            row = stat->findChild<QTreeWidget*>("stats")->topLevelItem(0)->text(0);
        });
        Trigger("ModuleExplorer1");
        QVERIFY(error.contains("pc.qvm"));
        QCOMPARE(row, QString("Scanning..."));
    }

  private:
    void Start(const std::string& programDir) {
        // The program folder is passed in, so a test can point the viewer at the sample data or at
        // its own home folder.
        viewer_ = std::make_unique<test::Viewer>(StartOptions{programDir, "", ""});
        viewer_->window.resize(900, 500);
        viewer_->window.show();
        viewer_->window.Start();
    }

    void Trigger(const char* name) {
        auto* action = viewer_->window.findChild<QAction*>(name);
        // A missing or disabled action fails here instead of the trigger quietly doing nothing.
        QVERIFY(action != nullptr && action->isEnabled());
        action->trigger();
    }

    // Runs `check` on the modal window once it shows, then closes it.
    template <typename Window>
    void WhenShown(const char* name, std::function<void(Window*)> check) {
        // Parented to the main window, so the timer is deleted with the viewer even if no window
        // ever matches.
        auto* timer = new QTimer(&viewer_->window);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, [timer, name, check] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            // Matching on both type and object name skips other modal windows, such as message
            // boxes, that may be active first.
            if (window == nullptr || window->objectName() != name) {
                return;
            }
            timer->stop();
            check(window);
            // Rejecting ends the modal window, so the blocked trigger() returns and the test goes
            // on.
            window->reject();
        });
        timer->start();
    }

    std::unique_ptr<test::ViewerFolder> home_;
    std::unique_ptr<test::Viewer> viewer_;
    // Ends with a slash, so file names can be appended to it directly.
    std::string sample_;
    // The file the browser script writes, which holds the last address it was given.
    std::string browsed_;
};

}  // namespace qvl

QTEST_MAIN(qvl::SideWindowsTest)
#include "sidewindows_test.moc"
