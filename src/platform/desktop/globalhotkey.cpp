/*
 * Chooses the global hotkey backend at run time from what the build includes. An X11 display comes
 * first, then the desktop portal under a Wayland platform, and NoHotkey otherwise.
 */
#include "platform/desktop/globalhotkey.h"

#include "platform/desktop/nohotkey.h"
#ifdef QVL_HAVE_XCB
#include "platform/desktop/x11hotkey.h"
#endif
#ifdef QVL_HAVE_PORTAL
#include <QGuiApplication>

#include "platform/desktop/portalhotkey.h"
#endif

namespace qvl {

std::unique_ptr<GlobalHotkey> MakeGlobalHotkey(HotkeyHandler pressed) {
#ifdef QVL_HAVE_XCB
    // Used only when the process has a current X11 display; otherwise the next choice is tried.
    if (const std::optional<X11Display> display = X11Display::Current()) {
        return std::make_unique<X11Hotkey>(*display, std::move(pressed));
    }
#endif
#ifdef QVL_HAVE_PORTAL
    // Wayland lets no program grab a key for itself; the desktop binds it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Connect gives null when the portal offers no shortcuts, and the function falls through
        // to NoHotkey.
        if (auto portal = PortalHotkey::Connect(QDBusConnection::sessionBus(), pressed)) {
            return portal;
        }
    }
#endif
    return std::make_unique<NoHotkey>();
}

}  // namespace qvl
