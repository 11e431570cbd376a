/*
 * Derives tray behaviour from the start argument and the settings. hideOnClose_ is armed by
 * ExitRequested or by a refused KillRequested, and the next CloseAllowed uses it up.
 */
#include "viewer/maincontrol/trayrules.h"

#include "common/casefold.h"

namespace qvl {

TrayRules::TrayRules(std::string_view firstArgument, bool systray, bool trayAvailable)
    : trayMode_(EqualsFoldAZ(firstArgument, "/T")),
      showsIcon_(trayAvailable && (systray || trayMode_)) {}

void TrayRules::ExitRequested() {
    // Outside tray mode, or without an icon, the exit closes the program for good.
    hideOnClose_ = trayMode_ && showsIcon_;
}

bool TrayRules::KillRequested(const std::function<bool()>& confirmQuit) {
    if (!trayMode_) {
        return false;
    }
    hideOnClose_ = !confirmQuit();
    return true;
}

bool TrayRules::CloseAllowed() {
    const bool allowed = !hideOnClose_;
    hideOnClose_ = false;
    return allowed;
}

}  // namespace qvl
