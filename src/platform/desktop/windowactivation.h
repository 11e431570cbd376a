// Asking the window manager to give a window the keyboard focus.
#pragma once

#include <cstdint>

namespace qvl {

// Asks for `window` (a native window id) to become the active window, as a
// request of the user made at `time` (the time stamp of the key press or
// click that asked for it; 0 when there was none). Window managers let such a
// request take the focus from a running full-screen program, where a plain
// activation by the program is refused. Does nothing off X11.
void RequestWindowActivation(std::uintptr_t window, std::uint32_t time);

}  // namespace qvl
