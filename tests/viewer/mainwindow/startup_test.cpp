// Start-up and shutdown of the viewer, the single-instance guard, the about
// box and the drawing rules of the game list.
#include <signal.h>

#include <QAction>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "boxwatcher.h"
#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "platform/folders.h"
#include "support/child.h"
#include "viewer.h"
#include "viewer/app/qvlapplication.h"
#include "viewer/app/singleinstance.h"
#include "viewer/database/moduleformaterror.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/dialogs/messageboxprompter.h"
#include "viewer/mainwindow/brighten.h"
#include "viewer/mainwindow/gamelistdelegate.h"
#include "viewer/mainwindow/tmain.h"
#include "viewer/sidewindows/tabout.h"
#include "viewerfolder.h"

namespace qvl {
namespace {

// A minimal module: issue keys, a cheats text and a single game with a single entry; "Issue 3/99"
// is the text the window titles below expect.
constexpr const char* kModule =
    "@key IssueE Issue 3/99\n@key ShortE 3/99\n@key CompDate 1999-03-01\n"
    "@text cheats\nSome cheats.\n"
    "@game Doom\n@entry pc.qvm | cheats | Cheats | Cheats | 1 | 0 | E | d | Cheats\n";

// The single system PC with one game.
void WithPc(const test::ViewerFolder& folder) {
    // The catalogue maps the PC system to pc.qvm, and kModule is written under that name.
    folder.Catalogue({{"PC", "pc.qvm"}});
    folder.Module("pc.qvm", kModule);
}

// The window is shown before Start, which is the order in which the viewer starts.
void Begin(Tmain& window) {
    window.show();
    window.Start();
}

// Returns the FatalError text, or an empty string when Start succeeds; the viewer is destroyed
// when the try block ends, and any other exception passes through to the test.
std::string StartError(const test::ViewerFolder& folder) {
    try {
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        Tmain& window = viewer.window;
        window.Start();
    } catch (const FatalError& error) {
        return error.what();
    }
    return {};
}

// Whether a copy of the viewer answers on the guard's socket at that path.
bool Listening(const QString& socketPath) {
    QLocalSocket socket;
    // A connection succeeds only when a process accepts on the socket within 100 ms, so a stale
    // socket file with no listener gives false.
    socket.connectToServer(socketPath);
    return socket.waitForConnected(100);
}

// An object whose handler fails as a read on a damaged module does.
class ThrowingObject : public QObject {
  public:
    // Only QEvent::User throws; every other event goes to QObject::event, so the object still
    // behaves as a normal QObject.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw IoError("Read error in pc.qvm");
        }
        return QObject::event(event);
    }
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void requiredModulesInEitherFolder_data() {
        // In each row, "-" leaves that module out, an empty string puts it in the program folder
        // and "modules/" puts it in that subfolder; an empty fatal text means start-up must
        // succeed.
        QTest::addColumn<QString>("systemsAt");
        QTest::addColumn<QString>("genindAt");
        QTest::addColumn<QString>("fatal");
        QTest::newRow("both in the program folder") << ""
                                                    << ""
                                                    << "";
        QTest::newRow("systems in modules, general index beside the program") << "modules/"
                                                                              << ""
                                                                              << "";
        QTest::newRow("no systems module") << "-"
                                           << ""
                                           << "Couldn't open SYSTEMS.QVM";
        QTest::newRow("no general index") << "modules/"
                                          << "-"
                                          << "Couldn't find GENIND.QVM";
    }
    void requiredModulesInEitherFolder() {
        QFETCH(QString, systemsAt);
        QFETCH(QString, genindAt);
        QFETCH(QString, fatal);
        test::ViewerFolder folder;
        folder.Module("pc.qvm", kModule);
        if (systemsAt != "-") {
            folder.Module(systemsAt.toStdString() + "systems.qvm",
                          "@text systems\nADD\nPC\nPC\nPC\npc.qvm\n");
        }
        if (genindAt != "-") {
            folder.Module(genindAt.toStdString() + "genind.qvm", test::kGeneralIndex);
        }
        QCOMPARE(QString::fromStdString(StartError(folder)), fatal);
    }

    void aSystemModuleWithoutIndexIsFatal() {
        test::ViewerFolder folder;
        folder.Catalogue({{"PC", "pc.qvm"}});
        // The module has a cheats text but no @game line, and start-up has to fail with a message
        // that mentions the index.
        folder.Module("pc.qvm", "@text cheats\nno games here\n");
        QVERIFY(QString::fromStdString(StartError(folder)).contains("index"));
    }

    void aDamagedModuleEndsStartUpWithAMessage() {
        test::ViewerFolder folder;
        folder.Catalogue({{"PC", "pc.qvm"}});
        // A copy of the general index cut down to its first 40 bytes is a module whose format
        // breaks partway through; the error has to name pc.qvm, and if Start returns, the test
        // fails.
        std::filesystem::copy_file(folder.Dir() + "genind.qvm", folder.Dir() + "pc.qvm");
        std::filesystem::resize_file(folder.Dir() + "pc.qvm", 40);
        try {
            test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
            Tmain& window = viewer.window;
            window.Start();
            QFAIL("a damaged module started");
        } catch (const ModuleFormatError& error) {
            QVERIFY(QString(error.what()).contains("pc.qvm"));
        }
    }

    void noLanguageModuleIsFatal() {
        test::ViewerFolder folder;
        WithPc(folder);
        // Every other module is present, so missing lang_eng.qvm is what stops the start.
        std::filesystem::remove(folder.Dir() + "lang_eng.qvm");
        QVERIFY(!StartError(folder).empty());
    }

    void aWriteProtectedProgramIsTheCdEdition() {
        test::ViewerFolder folder;
        WithPc(folder);
        const std::string program = folder.Dir() + "qvl98";
        std::ofstream(program) << "program";
        // The program file gets owner read and execute but no write permission, and its path is
        // the third start option; this alone turns the title from "Quorvel '98 - ..." into
        // "QVL98-CD - ...".
        std::filesystem::permissions(
            program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        test::Viewer viewer(StartOptions{folder.Dir(), "", program});
        Tmain& window = viewer.window;
        Begin(window);
        QCOMPARE(window.windowTitle(), QString("QVL98-CD - Issue 3/99 [PC]"));
    }

    void aSecondStartOfTheProgramEndsAndLeavesTheFirstRunning() {
        test::ViewerFolder folder;  // for its isolated home and runtime folder
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // TMPDIR points into the test folder, so both copies look for the guard socket there and
        // not on a socket of a viewer already running on the machine; the check below confirms the
        // socket name lies under that folder.
        environment.insert("TMPDIR", QString::fromStdString(folder.Dir()));
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(QVL_SAMPLE_VIEWER, {});
        QVERIFY(first.waitForStarted());
        // The second copy must start once the first listens, not merely runs.
        const QString socket = SingleInstance::DefaultName();
        QVERIFY(socket.startsWith(QString::fromStdString(WinTempDir())));
        QTRY_VERIFY_WITH_TIMEOUT(Listening(socket), 20000);
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QVL_SAMPLE_VIEWER, {});
        // The second copy must end on its own within 10 s with exit code 0 while the first is
        // still running; the first is then killed, because nothing else stops it.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    void theFatalBoxHasOnlyCancel() {
        // The watcher clicks Cancel; if the box had no Cancel button, the Buttons comparison would
        // show it.
        test::BoxWatcher box(QMessageBox::Cancel);
        ShowFatalBox("Couldn't open SYSTEMS.QVM");
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("Couldn't open SYSTEMS.QVM"));
        QCOMPARE(box.Buttons(), QMessageBox::StandardButtons(QMessageBox::Cancel));
    }

    void theEventLoopShowsAFailedActionAndGoesOn() {
        ThrowingObject failing;
        test::BoxWatcher box(QMessageBox::Ok);
        QEvent event(QEvent::User);
        // sendEvent runs the handler synchronously; QvlApplication, built in main, catches the
        // IoError at its event boundary and shows its text in a box, so control returns here.
        QCoreApplication::sendEvent(&failing, &event);
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("Read error in pc.qvm"));
    }

    void aSlotThatFailsIsReportedAtItsOwnBoundary() {
        QAction action;
        QObject::connect(&action, &QAction::triggered, &action,
                         Guarded([] { throw IoError("Read error in pc.qvm"); }));
        test::BoxWatcher box(QMessageBox::Ok);
        action.trigger();  // returns: nothing unwinds through the signal
        QVERIFY(box.Seen());
        QCOMPARE(box.Text(), QString("Read error in pc.qvm"));
    }

    void noticesOfTheFirstStartKindCarryTheInformationIcon() {
        MessageBoxPrompter prompter;
        test::BoxWatcher box(QMessageBox::Ok);
        prompter.ShowInformation("Welcome");
        QVERIFY(box.Seen());
        QCOMPARE(box.Icon(), QMessageBox::Information);
    }

    void anUnusableTemporaryFolderLetsTheViewerStart() {
        test::ViewerFolder folder;
        WithPc(folder);
        // The private folder's name is taken by a file.
        const std::string runtime = folder.Dir() + "runtime";
        std::filesystem::create_directory(runtime);
        // A plain file named quorvel98 sits where the private temporary folder would be, so it
        // cannot be created; the window still starts with its normal title, and only asking the
        // session for its TempDir raises IoError.
        std::ofstream(runtime + "/quorvel98") << "in the way";
        folder.Env("XDG_RUNTIME_DIR", runtime);
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        Begin(viewer.window);
        QCOMPARE(viewer.window.windowTitle(), QString("Quorvel '98 - Issue 3/99 [PC]"));
        QVERIFY_THROWS_EXCEPTION(IoError, viewer.session.TempDir());
        viewer.window.close();
    }

    void loggingOutSavesAndRemovesTheTemporaryFolders() {
        test::ViewerFolder folder;           // for its isolated home and runtime folder
        folder.Env("TMPDIR", folder.Dir());  // where the viewer listens
        const std::string temp = WinTempDir();
        // QVL_RAR.TMP is made before the viewer starts, so its absence afterwards shows that the
        // SIGTERM shutdown deleted it.
        std::filesystem::create_directories(temp + "QVL_RAR.TMP");
        QProcess viewer;
        viewer.start(QVL_SAMPLE_VIEWER, {});
        QVERIFY(viewer.waitForStarted());
        QLocalSocket probe;  // the viewer listens once it runs
        QTRY_VERIFY_WITH_TIMEOUT(
            (probe.abort(), probe.connectToServer(SingleInstance::DefaultName()),
             probe.waitForConnected(100)),
            20000);
        probe.abort();
        ::kill(static_cast<pid_t>(viewer.processId()), SIGTERM);
        QVERIFY(viewer.waitForFinished(20000));
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);
        QVERIFY(!std::filesystem::exists(temp + "QVL_RAR.TMP"));
        Registry registry;
        registry.OpenKey(kSettingsKey, false);
        QVERIFY(registry.ReadInteger("mainh").has_value());
    }

    void closingSavesAndRemovesTheTemporaryFolders() {
        test::ViewerFolder folder;
        WithPc(folder);
        const std::string temp = WinTempDir();
        // The HTML folder holds a read-only file inside a read-only, non-writable subfolder, which
        // closing still has to remove completely.
        std::filesystem::create_directories(temp + "QVL_HTML.TMP/sub");
        const std::string locked = temp + "QVL_HTML.TMP/sub/page.html";
        test::TempDir outside;
        const std::string kept = outside.Write("kept.txt", "mine");
        // QVL_RAR.TMP is a symbolic link to a folder outside; closing must remove the link but
        // leave kept.txt and the read-only file x in the target untouched.
        std::filesystem::create_directory_symlink(outside.Path(), temp + "QVL_RAR.TMP");
        std::filesystem::permissions(outside.Write("x", ""), std::filesystem::perms::owner_read);
        { std::ofstream(locked) << "x"; }
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
        std::filesystem::permissions(
            temp + "QVL_HTML.TMP/sub",
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        Tmain& window = viewer.window;
        Begin(window);
        // Typing D and committing it as a search is what closing must save as History0.
        viewer.session.Controller().TypeChar('D');
        viewer.session.Controller().CommitSearchText();
        window.close();
        QVERIFY(!std::filesystem::exists(temp + "QVL_HTML.TMP"));
        QVERIFY(!std::filesystem::exists(temp + "QVL_RAR.TMP"));
        QVERIFY(std::filesystem::exists(kept));
        Registry registry;
        registry.OpenKey(kSettingsKey, false);
        QCOMPARE(registry.ReadString("History0").value_or(""), std::string("D"));
        // The catalogue's lists of systems are saved with the rest.
        QCOMPARE(registry.ReadString("ShowPC").value_or(""), std::string("true"));
        QCOMPARE(registry.ReadString("UpdPC").value_or(""), std::string("true"));
    }

    void theAboutBoxSplashIsShortAndComesBackWhole() {
        test::ViewerFolder folder;
        WithPc(folder);
        folder.Setting("ShowAbout", 1);
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        Tmain& window = viewer.window;
        Begin(window);
        Tabout& about = window.About();
        auto* button = about.findChild<QPushButton*>("button");
        // While the splash shows, the box is kSplashShortening pixels shorter and the button lies
        // below its bottom edge; afterwards the box is kHeight tall and the button has moved up by
        // exactly kSplashShortening.
        const int fullButtonTop = button->y() - Tabout::kSplashShortening;
        QVERIFY(about.isVisible());
        QCOMPARE(about.height(), Tabout::kHeight - Tabout::kSplashShortening);
        QVERIFY(button->y() >= about.height());
        QCOMPARE(test::Child<QLabel>(about, "issue").text(),
                 QString("Issue 3/99 (PC), compiled 1999-03-01"));
        // The wait allows the splash time plus one second before the box has to be hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!about.isVisible(), Tabout::kSplashMs + 1000);
        QCOMPARE(about.height(), Tabout::kHeight);
        QCOMPARE(button->y(), fullButtonTop);
    }

    void noSplashWithUpdate() {
        test::ViewerFolder folder;
        WithPc(folder);
        folder.Setting("ShowAbout", 1);
        // With "/UPDATE" among the start options, ShowAbout is ignored: no splash appears and the
        // box keeps its full height.
        test::Viewer viewer(StartOptions{folder.Dir(), "/UPDATE", ""});
        Tmain& window = viewer.window;
        Begin(window);
        QVERIFY(!window.About().isVisible());
        QCOMPARE(window.About().height(), Tabout::kHeight);
    }

    // The update check at start-up is silent about a broken or empty
    // catalogue, not about a server it cannot reach; the start goes on.
    void anUnreachableUpdateServerAtStartUpIsShownAndTheStartGoesOn() {
        test::ViewerFolder folder;
        WithPc(folder);
        folder.Setting("AutoCheck", 1);
        // Nothing listens on port 9 of the local machine, so the automatic check at start-up
        // cannot connect; the watcher dismisses the critical box, the title shows the normal
        // start, and no modal widget stays open.
        folder.Text("UpdateServer", "http://127.0.0.1:9");
        test::BoxWatcher box(QMessageBox::Cancel);
        test::Viewer viewer(StartOptions{folder.Dir(), "", ""});
        Tmain& window = viewer.window;
        Begin(window);
        QTRY_VERIFY(box.Seen());
        QCOMPARE(box.Icon(), QMessageBox::Critical);
        QCOMPARE(window.windowTitle(), QString("Quorvel '98 - Issue 3/99 [PC]"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        window.close();
    }

    void onlyTheBackgroundClosesTheAboutBox() {
        Tabout about;
        about.show();
        // A click on Image1 leaves the box open, while a click on the background, 60 pixels above
        // the bottom, closes it.
        QTest::mouseClick(about.findChild<QLabel*>("Image1"), Qt::LeftButton);
        QVERIFY(about.isVisible());
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(10, Tabout::kHeight - 60));
        QVERIFY(!about.isVisible());
    }

    void aSecondInstanceWakesTheFirstAndEnds() {
        test::IsolatedHome home;  // for the lock file, and the socket beside it
        home.Set("TMPDIR", home.Root());
        // The name includes the test's process id, so two test runs on the same machine use
        // different guards; the second SingleInstance has to detect the first and trigger its
        // activation handler.
        const QString name = QString("qvl98-test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(!first.OtherInstanceRunning());
        bool woken = false;
        first.SetActivationHandler([&woken] { woken = true; });
        SingleInstance second(name);
        QVERIFY(second.OtherInstanceRunning());
        QTRY_VERIFY(woken);
    }

    void gameLinesAreDrawnByFlagAndName_data() {
        QTest::addColumn<QChar>("flag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        // A '!' flag makes the line bold and underlined, a name starting with '!' makes it yellow,
        // bold and underlined, and the 'U' flag overrides that with green, bold and no underline.
        QTest::newRow("plain") << QChar(' ') << "Doom" << QColor(Qt::white) << false << false;
        QTest::newRow("news") << QChar('!') << "Doom" << QColor(Qt::white) << true << true;
        QTest::newRow("exclamation") << QChar(' ') << "!Info" << QColor(Qt::yellow) << true << true;
        QTest::newRow("user game") << QChar('U') << "!Mine" << QColor(0, 255, 0) << true << false;
    }
    void gameLinesAreDrawnByFlagAndName() {
        QFETCH(QChar, flag);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        const GameLineStyle style = StyleOfGameLine(flag, name);
        QCOMPARE(style.colour, colour);
        QCOMPARE(style.bold, bold);
        QCOMPARE(style.underline, underline);
    }

    void brightenRoundsAndStopsAt255() {
        // Each channel is multiplied and capped at 255: 240 × 1.1 = 264 becomes 255, while 100, 0
        // and 200 become 110, 0 and 220.
        QCOMPARE(Brighten(QColor(240, 240, 240), 1.1), QColor(255, 255, 255));
        QCOMPARE(Brighten(QColor(100, 0, 200), 1.1), QColor(110, 0, 220));
    }
};

}  // namespace qvl

// The application of the viewer itself, so that its event-loop boundary is
// what the tests go through.
int main(int argc, char** argv) {
    qvl::QvlApplication app(argc, argv);
    qvl::StartupTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "startup_test.moc"
