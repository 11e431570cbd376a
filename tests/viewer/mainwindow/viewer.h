// A whole viewer for one test, made as the program makes it: the session
// first, then the main window that shows it.
#pragma once

#include <string>

#include "viewer/dialogs/messageboxprompter.h"
#include "viewer/mainwindow/tmain.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/session/viewersession.h"

namespace qvl::test {

struct Viewer {
    explicit Viewer(const StartOptions& options)
        : session(options, SystemSettingsContext(options.programDir), prompter), window(session) {
        prompter.SetParent(&window);
    }

    MessageBoxPrompter prompter;
    ViewerSession session;
    Tmain window;
};

}  // namespace qvl::test
