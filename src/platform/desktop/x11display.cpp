/*
 * Finds the toolkit's live XCB connection and the root window of the screen that DISPLAY names,
 * and interns atoms on that connection.
 */
#include "platform/desktop/x11display.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qvl {

std::optional<X11Display> X11Display::Current() {
    auto* application = qGuiApp;
    if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr || xcb_connection_has_error(connection)) {
        return std::nullopt;
    }
    // The screen named by DISPLAY, as the toolkit chose it.
    char* host = nullptr;
    int displayNumber = 0;
    int screenNumber = 0;
    // A null name makes xcb read DISPLAY itself; when it cannot be parsed, the first screen is
    // used.
    if (!xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber)) {
        screenNumber = 0;
    }
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stops at the last screen, so a screen number past the count falls back to the last one
    // rather than running off the list.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i) {
        xcb_screen_next(&screens);
    }
    return X11Display{connection, screens.data->root};
}

xcb_atom_t X11Display::Atom(const char* name) const {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace qvl
