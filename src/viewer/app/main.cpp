// qvl98, the Quorvel 98 cheats database viewer.
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QTimer>
#include <string>
#include <vector>

#include "logging/qtlog.h"
#include "platform/folders.h"
#include "viewer/app/qvlapplication.h"
#include "viewer/app/singleinstance.h"
#include "viewer/app/terminationsignals.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/dialogs/messageboxprompter.h"
#include "viewer/mainwindow/tmain.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/session/viewersession.h"
#include "viewer/updates/updateinstaller.h"

namespace {

constexpr const char* kVersion = "1.42a";
constexpr const char* kBenchmarkSwitch = "--benchmark-start";
constexpr const char* kVerboseSwitch = "--verbose";

void PrintHelp() {
    std::printf(
        "Usage: qvl98 [--help | --version | %s] [--verbose] [Qt options]\n"
        "Quorvel 98, the cheats database viewer. It reads the modules in its own folder\n"
        "and in modules/ below it.\n\n"
        "  --help               this text\n"
        "  --version            the program version\n"
        "  %s    end as soon as the first game's first tab is shown\n"
        "  --verbose            log what the program does to stderr (as with\n"
        "                       QT_LOGGING_RULES=\"qvl.*=true\")\n",
        kBenchmarkSwitch, kBenchmarkSwitch);
}

// The arguments as the file system spells names, since they may name a folder.
std::vector<std::string> NativeArguments(const QStringList& arguments) {
    std::vector<std::string> native;
    for (const QString& argument : arguments) {
        native.push_back(QFile::encodeName(argument).toStdString());
    }
    return native;
}

bool HasSwitch(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return true;
        }
    }
    return false;
}

int Run(qvl::QvlApplication& app, bool benchmark) {
    // Logging out ends the viewer as closing its window does. Watched from
    // the first moment; the event loop acts on it once the window is up.
    qvl::TerminationSignals termination;
    qvl::SingleInstance guard;
    if (guard.OtherInstanceRunning()) {
        return 0;
    }
    QStringList arguments = app.arguments();
    arguments.removeAll(kBenchmarkSwitch);
    arguments.removeAll(kVerboseSwitch);
    const QString first = arguments.value(1);
    const std::string programDir = qvl::ProgramDir();
    qvl::MessageBoxPrompter prompter;
    qvl::ViewerSession session(
        {programDir, first.toStdString(), app.applicationFilePath().toStdString(),
         qvl::UpdateSourceFolder(NativeArguments(arguments.mid(1)))},
        qvl::SystemSettingsContext(programDir), prompter);
    qvl::Tmain window(session);
    prompter.SetParent(&window);
    guard.SetActivationHandler([&window] { window.BringToFront(); });
    QObject::connect(&termination, &qvl::TerminationSignals::Received, &app, [&window, &app] {
        window.close();
        app.quit();
    });
    // A window hidden in the tray is no reason to end; closing it for good is.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &qvl::Tmain::Closed, &app, &QCoreApplication::quit);
    window.Start();
    if (benchmark) {
        QTimer::singleShot(0, &app, [&window] { window.close(); });
    }
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (HasSwitch(argc, argv, "--help")) {
        PrintHelp();
        return 0;
    }
    if (HasSwitch(argc, argv, "--version")) {
        std::printf("qvl98 %s\n", kVersion);
        return 0;
    }
    const bool benchmark = HasSwitch(argc, argv, kBenchmarkSwitch);
    qvl::QvlApplication app(argc, argv);
    qvl::StartLogging(HasSwitch(argc, argv, kVerboseSwitch));
    try {
        return Run(app, benchmark);
    } catch (const std::exception& error) {
        // Whatever stops the start, a damaged module as much as a missing
        // one, leaves a viewer that cannot work.
        qvl::ShowFatalBox(QString::fromStdString(error.what()));
    }
    return 1;
}
