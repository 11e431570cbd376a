// The viewer started for the HTML export: its window shows modally once the
// main window is up, runs the export with the log filling as it goes, waits
// for the user on an archive's messages, and ends the viewer when closed.
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "viewer.h"
#include "viewer/export/exportfixture.h"
#include "viewer/mainwindow/tmain.h"
#include "viewerfolder.h"

namespace qvl {

class ExportWindowTest : public QObject {
    Q_OBJECT

    // The export's small database in a viewer installation.
    static void AddExportDatabase(const test::ViewerFolder& folder) {
        folder.Catalogue({{"PC", "pc.qvm"}});
        folder.Module("pc.qvm", test::kExportModule);
        folder.Module("arc.qvm", test::kArchiveModule);
        std::ofstream(folder.Dir() + "bad.qvm") << "not an archive at all";
    }

  private slots:
    void theExportWindowRunsTheExportAndClosingItEndsTheViewer() {
        test::ViewerFolder folder;
        AddExportDatabase(folder);
        test::Viewer viewer(StartOptions{folder.Dir(), "/EXPORTHTML", ""});

        QStringList log;
        QStringList boxes;
        bool buttonAfter = true;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok
                                                                     : QMessageBox::Cancel)
                    ->click();
                return;
            }
            if (modal == nullptr || modal->objectName() != "Texport") {
                return;
            }
            auto* button = modal->findChild<QPushButton*>("Button1");
            auto* list = modal->findChild<QListWidget*>("log");
            QVERIFY(button && list && modal->findChild<QCheckBox*>("onlynew") &&
                    modal->findChild<QCheckBox*>("nonewimg") &&
                    modal->findChild<QCheckBox*>("nozip"));
            if (button->isEnabled()) {
                QCOMPARE(modal->windowTitle(), QString("export"));
                button->click();
            } else if (list->count() > 0 &&
                       list->item(list->count() - 1)->text() == "HTML Conversion successful.") {
                for (int i = 0; i < list->count(); ++i) {
                    log << list->item(i)->text();
                }
                buttonAfter = button->isEnabled();
                modal->close();
            }
        });
        driver.start();
        viewer.window.show();
        viewer.window.Start();
        QVERIFY(QTest::qWaitFor([&] { return !viewer.window.isVisible(); }, 60000));

        QVERIFY(!log.isEmpty());
        QCOMPARE(log.first(), QString("QVL98 HTML Converter v1.0 ready..."));
        QVERIFY(log.contains("Exporting Archived Cheat: Zelda [Broken]..."));
        QVERIFY(!buttonAfter);
        QCOMPARE(boxes.size(), 3);
        QVERIFY(boxes.first().endsWith("UNRAR: No files to extract"));
        const std::string out = folder.Dir() + "EXPORTHTML/";
        QVERIFY(std::filesystem::exists(out + "pc_eng.ind"));
        QCOMPARE(test::ZipMembers(out + "arc/pc_eng/pc_cheats_arcqvm.zip").size(), 4u);
    }

    void closingTheWindowStopsARunningExport_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }

    // Closed while it runs, by its close box or by Escape, the export stops
    // before its next game and the viewer ends; no index is written.
    void closingTheWindowStopsARunningExport() {
        QFETCH(bool, escape);
        test::ViewerFolder folder;
        AddExportDatabase(folder);
        test::Viewer viewer(StartOptions{folder.Dir(), "/EXPORTHTML", ""});
        QTimer driver;
        driver.setInterval(5);
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The first box comes from an archive of the game before the
                // last: the window is closed while the export waits for its
                // answer.
                QWidget* window = box->parentWidget();
                while (window != nullptr && window->objectName() != "Texport") {
                    window = window->parentWidget();
                }
                QVERIFY(window != nullptr);
                QTimer::singleShot(0, window, [window, escape] {
                    if (escape) {
                        QTest::keyClick(window, Qt::Key_Escape);
                    } else {
                        window->close();
                    }
                });
                box->button(QMessageBox::Ok)->click();
            } else if (modal != nullptr && modal->objectName() == "Texport") {
                auto* button = modal->findChild<QPushButton*>("Button1");
                if (button->isEnabled()) {
                    button->click();
                }
            }
        });
        driver.start();
        viewer.window.show();
        viewer.window.Start();
        QVERIFY(QTest::qWaitFor([&] { return !viewer.window.isVisible(); }, 60000));
        QVERIFY(!std::filesystem::exists(folder.Dir() + "EXPORTHTML/pc_eng.ind"));
    }
};

}  // namespace qvl

QTEST_MAIN(qvl::ExportWindowTest)
#include "exportwindow_test.moc"
