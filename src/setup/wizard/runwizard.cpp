/*
 * Runs the setup with its window: the script is read into a shared SetupState while the prompter
 * has no parent window yet, a destination from the command line then replaces any the script set,
 * and the wizard's finished status becomes the exit status of the event loop.
 */
#include "setup/wizard/runwizard.h"

#include <QApplication>

#include "platform/diskspace.h"
#include "setup/scriptreader.h"
#include "setup/wizard/qtsetupprompter.h"
#include "setup/wizard/tform1.h"

namespace qvl {

int RunWizard(int& argc, char** argv, const SetupOptions& options, const std::string& setupDir) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QVL_VERSION);
    SetupState state;
    QtSetupPrompter prompter(state);
    state.language = SystemSetupLanguage();
    state.setupDir = setupDir;
    ScriptReader reader(state, prompter);
    if (!reader.Read(options.script)) {
        return reader.Status();
    }
    if (options.dest) {
        state.dest = *options.dest;
    }
    TForm1 form(state, prompter, "/proc/self/exe", FreeDiskSpace);
    prompter.SetParent(&form);
    QObject::connect(&form, &TForm1::finished, &app,
                     [](int status) { QApplication::exit(status); });
    form.show();
    return QApplication::exec();
}

}  // namespace qvl
