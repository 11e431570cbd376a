/*
 * Sends the window manager a _NET_ACTIVE_WINDOW client message for a window through the toolkit's
 * X11 connection; without XCB support, or off X11, the call does nothing.
 */
#include "platform/desktop/windowactivation.h"

#ifdef QVL_HAVE_XCB
#include "platform/desktop/x11display.h"
#endif

namespace qvl {

#ifdef QVL_HAVE_XCB
void RequestWindowActivation(std::uintptr_t window, std::uint32_t time) {
    const std::optional<X11Display> display = X11Display::Current();
    if (!display) {
        return;
    }
    // Source indication 2: the request comes from the user.
    constexpr std::uint32_t kFromUser = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = display->Atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kFromUser;
    message.data.data32[1] = time;
    // Sent to the root window with the substructure masks, the message reaches the window manager
    // rather than the client that owns the target window.
    xcb_send_event(display->connection, 0, display->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(display->connection);
}
#else
void RequestWindowActivation(std::uintptr_t, std::uint32_t) {}
#endif

}  // namespace qvl
