// The module update installation in the viewer: the run with the extraction
// window, the report, the menu commands and the start with the update switch.
#include "viewer/updatewindows/moduleupdates.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "modulesource.h"
#include "rar/rarfixture.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/mainwindow/boxwatcher.h"
#include "viewer/mainwindow/viewer.h"
#include "viewer/mainwindow/viewerfolder.h"
#include "viewer/updates/scriptedupdateui.h"

namespace qvl {
namespace {

using test::File;

// 2025-06-01 10:00:00, newer than the modules the tests put in place.
constexpr std::uint32_t kNewerTime = (45u << 25) | (6u << 21) | (1u << 16) | (10u << 11);

// The source of one game with a cheats entry. The same text serves as the installed module and,
// with a second game added, as the update.
constexpr const char* kPcModule =
    "@key IssueE Issue 3/99\n@key ShortE 3/99\n@key CompDate 1999-03-01\n"
    "@text cheats\nSome cheats.\n"
    "@game Doom\n@entry pc.qvm | cheats | Cheats | Cheats | 1 | 0 | E | d | Cheats\n";
// Appended after "@game Quake" so that the added game gets an entry of its own.
constexpr const char* kCheatsEntry =
    "@entry pc.qvm | cheats | Cheats | Cheats | 1 | 0 | E | d | Cheats\n";

// Backdates the module so that the archive entry written with kNewerTime counts as newer.
void WithPc(const test::ViewerFolder& folder) {
    folder.Catalogue({{"PC", "pc.qvm"}});
    folder.Module("pc.qvm", kPcModule);
    std::filesystem::last_write_time(
        folder.Dir() + "pc.qvm",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 3));
}

// An update folder holding a newer pc.qvm and, when asked, an archive that
// fails its test.
std::string UpdateFolder(const test::TempDir& dir, bool withBroken) {
    // "no RAR archive" is plain text, so broken.qvu fails its test.
    dir.Write("pc_new.qvu",
              test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new module", kNewerTime)}));
    if (withBroken) {
        dir.Write("broken.qvu", "no RAR archive");
    }
    return dir.Path();
}

class ModuleUpdatesTest : public QObject {
    Q_OBJECT
  private slots:
    // Start runs the install in the background, so the test waits for Finished. Here Finished
    // carries true; below, a cancelled folder choice gives false.
    void runShowsItsProgressAndErrorsThenTheReport() {
        test::ViewerFolder folder;
        WithPc(folder);
        Language language(folder.Dir());
        language.LoadLanguage("lang_eng.qvm");
        test::ScriptedUpdatePrompter prompter;
        Textractdlg extractdlg;
        ModuleUpdates updates(language, prompter, extractdlg, std::make_unique<Registry>());
        QSignalSpy finished(&updates, &ModuleUpdates::Finished);
        test::TempDir source;
        test::TempDir temp;

        updates.Start(folder.Dir(), temp.Path(), UpdateFolder(source, true));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(test::ReadFile(folder.Dir() + "pc.qvm"), std::string("new module"));
        // The extraction window is hidden again once the run is over, and its title is the
        // "EXTRACTING" text.
        QVERIFY(!extractdlg.isVisible());
        QCOMPARE(extractdlg.windowTitle().toStdString(), language.LangText(1054));
        // The prompter sees, in order: the RAR library error, the abort for broken.qvu, and the
        // report as information, which ends with CLOSING because a module was installed.
        const std::vector<std::string> expected = {
            "message: UNRAR.DLL: " + TRAR::ErrorText(kRarBadArchive),
            "abort: " + language.LangFormat(1048, "broken.qvu"),
            "information: " + language.LangText(1056) + "\r\r" + language.LangText(1058) +
                "\r\rPC_NEW.QVU.\r\r" + language.LangText(1061) + "\r\rBROKEN.QVU.\r\r" +
                language.LangText(1062)};
        QCOMPARE(prompter.asked, expected);
    }

    // No source folder and nothing remembered lead to the picker. The scripted picker returns no
    // folder, so Finished(false) is emitted before Start returns.
    void cancelledFolderChoiceEndsWithoutAReport() {
        test::ViewerFolder folder;
        Language language(folder.Dir());
        language.LoadLanguage("lang_eng.qvm");
        test::ScriptedUpdatePrompter prompter;  // the picker gives no folder
        Textractdlg extractdlg;
        ModuleUpdates updates(language, prompter, extractdlg, std::make_unique<Registry>());
        QSignalSpy finished(&updates, &ModuleUpdates::Finished);
        updates.Start(folder.Dir(), folder.Dir(), "");
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(prompter.asked, std::vector<std::string>{"browse: " + language.LangText(1050)});
    }

    // Started with the update switch and a folder with blanks, the viewer
    // installs without a question, reports, and ends since modules changed;
    // the next start shows the new game.
    void updateSwitchInstallsAndTheNextStartShowsTheNewGames() {
        test::ViewerFolder folder;
        WithPc(folder);
        test::TempDir parent;
        const std::string source = parent.Path() + "My Updates/";
        // The update module is the installed source plus a Quake game, built into module bytes.
        const std::string module =
            ParseModuleSource(std::string(kPcModule) + "@game Quake\n" + kCheatsEntry, "pc.qvm")
                .Bytes();
        std::filesystem::create_directories(source);
        test::WriteFile(source + "pc_new.qvu",
                        test::RarBytes(RarFormat::Rar4, {File("pc.qvm", module, kNewerTime)}));
        {
            // The folder is given without a trailing "/" and contains a blank.
            test::Viewer viewer(
                StartOptions{folder.Dir(), "/UPDATE", "", parent.Path() + "My Updates"});
            // Presses OK on the report box when it appears.
            test::BoxWatcher report(QMessageBox::Ok);
            viewer.window.show();
            viewer.window.Start();
            QTRY_VERIFY_WITH_TIMEOUT(report.Seen(), 20000);
            QVERIFY(report.Text().contains("PC_NEW.QVU"));
            // The viewer closes by itself because a module changed.
            QTRY_VERIFY(!viewer.window.isVisible());
        }
        // A new viewer on the same folder must read the installed module: Doom and Quake, with
        // Quake second.
        test::Viewer restarted(StartOptions{folder.Dir(), "", ""});
        restarted.window.Start();
        const GameListView& games = restarted.session.Controller().List();
        QCOMPARE(games.Size(), 2);
        QCOMPARE(games.Name(1), std::string("Quake"));
    }

    void updateCommandsFollowTheEdition() {
        for (const bool cd : {false, true}) {
            test::ViewerFolder folder;
            WithPc(folder);
            const std::string program = folder.Dir() + "qvl98";
            test::WriteFile(program, "program");
            // A program file that is only readable stands for the CD edition. There the install
            // command is disabled and the clear-log command is hidden.
            std::filesystem::permissions(program, cd ? std::filesystem::perms::owner_read
                                                     : std::filesystem::perms::owner_all);
            test::Viewer viewer(StartOptions{folder.Dir(), "", program});
            viewer.window.show();
            viewer.window.Start();
            // Emitting aboutToShow lets the menu update its commands before they are checked.
            emit viewer.window.findChild<QMenu*>("Update1")->aboutToShow();
            auto* install = viewer.window.findChild<QAction*>("Installmoduleupdates1");
            auto* clear = viewer.window.findChild<QAction*>("Clearupdatelog1");
            QCOMPARE(install->isEnabled(), !cd);
            QCOMPARE(clear->isVisible(), !cd);
        }
    }

    // No question and no message: the log is simply gone.
    void clearUpdateLogForgetsTheInstalledArchives() {
        test::ViewerFolder folder;
        WithPc(folder);
        Registry registry;
        // Writes one log entry under the Upgrade key. The command must remove the whole key, not
        // just that entry.
        registry.OpenKey(std::string(kSettingsKey) + "Upgrade", true);
        registry.WriteString("1::/u/a.qvu::/p/", "true");
        registry.CloseKey();
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        viewer.window.show();
        viewer.window.Start();
        viewer.window.findChild<QAction*>("Clearupdatelog1")->trigger();
        QVERIFY(!Registry().KeyExists(std::string(kSettingsKey) + "Upgrade"));
    }
};

}  // namespace
}  // namespace qvl

QTEST_MAIN(qvl::ModuleUpdatesTest)
#include "moduleupdates_test.moc"
