/*
 * Logs, only when the hotkey is enabled, that no global hotkey exists on this platform, and grabs
 * nothing.
 */
#include "platform/desktop/nohotkey.h"

#include <QGuiApplication>

#include "logging/qtlog.h"

namespace qvl {

void NoHotkey::Register(bool enabled, std::int32_t shortcut) {
    if (enabled) {
        qCInfo(lcUi) << "global hotkey" << shortcut << "unavailable: no X11 display (platform"
                     << QGuiApplication::platformName() << ")";
    }
}

}  // namespace qvl
