// A viewer for benchmarks that run inside the benchmark's process, in a home
// of their own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "viewer/dialogs/messageboxprompter.h"
#include "viewer/mainwindow/tmain.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/preferences/settingsstore.h"
#include "viewer/session/viewersession.h"

namespace qvl::bench {

// A home of its own for the runs: settings of this version, so no first-start
// box waits, and private temporary and socket folders.
inline void IsolateHome(const std::string& root) {
    namespace fs = std::filesystem;
    for (const char* folder : {"home", "config", "runtime", "tmp"}) {
        fs::create_directories(root + folder);
    }
    fs::permissions(root + "runtime", fs::perms::owner_all);
    ::setenv("HOME", (root + "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "runtime").c_str(), 1);
    ::setenv("TMPDIR", (root + "tmp").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qvl::Registry registry;
    registry.OpenKey(qvl::kSettingsKey, true);
    registry.WriteString("Version", qvl::kSettingsVersion);
    registry.CloseKey();
}

// The viewer on a database, started as the program starts it.
struct Viewer {
    explicit Viewer(const std::string& folder)
        : session({folder, "", ""}, qvl::SystemSettingsContext(folder), prompter), window(session) {
        window.resize(800, 600);
        window.show();
        window.Start();
    }

    qvl::MessageBoxPrompter prompter;
    qvl::ViewerSession session;
    qvl::Tmain window;
};

}  // namespace qvl::bench
