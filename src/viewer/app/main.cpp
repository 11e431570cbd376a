// qvl98, the Quorvel 98 cheats database viewer.
#include <cstdio>
#include <cstring>

#include <QTimer>

#include "common/fatalerror.h"
#include "logging/qtlog.h"
#include "platform/folders.h"
#include "viewer/app/qvlapplication.h"
#include "viewer/app/singleinstance.h"
#include "viewer/mainwindow/messageboxprompter.h"
#include "viewer/mainwindow/tmain.h"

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

bool HasSwitch(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return true;
        }
    }
    return false;
}

int Run(qvl::QvlApplication& app, bool benchmark) {
    qvl::SingleInstance guard;
    if (guard.OtherInstanceRunning()) {
        return 0;
    }
    QStringList arguments = app.arguments();
    arguments.removeAll(kBenchmarkSwitch);
    arguments.removeAll(kVerboseSwitch);
    const QString first = arguments.value(1);
    qvl::Tmain window(
        {qvl::ProgramDir(), first.toStdString(), app.applicationFilePath().toStdString()});
    guard.SetActivationHandler([&window] { window.BringToFront(); });
    window.show();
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
    } catch (const qvl::FatalError& error) {
        qvl::ShowFatalBox(QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        qvl::ShowErrorBox(QString::fromStdString(error.what()));
    }
    return 1;
}
