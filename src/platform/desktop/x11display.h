// The X11 display the program's windows are on, where they are on one.
#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace qvl {

struct X11Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;

    // The toolkit's own connection when the program runs on X11 and the
    // connection is still alive; nothing on other platforms.
    static std::optional<X11Display> Current();
    // The atom of `name`, made when the server lacks it; XCB_ATOM_NONE when
    // the server does not answer.
    xcb_atom_t Atom(const char* name) const;
};

}  // namespace qvl
