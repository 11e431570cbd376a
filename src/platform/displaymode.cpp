/*
 * Reads the size and depth of the first screen from a short-lived X connection of its own, or
 * nothing when DISPLAY is unset or the connection fails.
 */
#include "platform/displaymode.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace qvl {

std::optional<DisplayMode> CurrentDisplayMode() {
    if (std::getenv("DISPLAY") == nullptr) {
        return std::nullopt;
    }
    // The deleter closes the connection on every return.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    if (screens.rem == 0) {
        return std::nullopt;
    }
    return DisplayMode{screens.data->width_in_pixels, screens.data->height_in_pixels,
                       screens.data->root_depth};
}

}  // namespace qvl
