/*
 * Switches start at login on or off in two places: a Run value in the given Registry object and a
 * desktop entry in ConfigHome()'s autostart folder. AutostartEnabled looks only at the desktop
 * entry.
 */
#include "platform/autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/atomicfile.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/desktopentry.h"
#include "platform/folders.h"

namespace qvl {

std::string AutostartEntryPath() {
    return ConfigHome() + "autostart/qvl98.desktop";
}

bool AutostartEnabled() {
    std::error_code error;
    // The error_code overload turns a stat failure into "off" instead of throwing.
    return std::filesystem::is_regular_file(AutostartEntryPath(), error);
}

void SetAutostart(Registry& registry, const std::string& programDir, bool on) {
    registry.OpenKey(kRunKey, true);
    if (on) {
        // WithTrailingSlash makes "dir" and "dir/" give the same value.
        registry.WriteString(kAutostartValue, WithTrailingSlash(programDir) + "QVL98.EXE /T");
    } else {
        registry.DeleteValue(kAutostartValue);
    }
    registry.CloseKey();

    // The registry is changed first, so an IoError from the desktop entry leaves it changed. When
    // removing the entry, a missing file (ENOENT) already means off; any other unlink failure
    // throws.
    const std::string entry = AutostartEntryPath();
    if (on) {
        // The autostart folder may not exist yet, so it is created for the owner only; the entry
        // itself is written atomically with mode 0644.
        MakeFolders(ConfigHome() + "autostart/", 0700);
        WriteFileAtomically(entry,
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Quorvel 98\n"
                            "Exec=" +
                                DesktopExec(JoinPath(programDir, "qvl98"), {"/T"}) +
                                "\n"
                                "X-GNOME-Autostart-enabled=true\n",
                            0644);
    } else if (::unlink(entry.c_str()) != 0 && errno != ENOENT) {
        throw IoError("Cannot remove " + entry + ": " + std::strerror(errno));
    }
}

}  // namespace qvl
