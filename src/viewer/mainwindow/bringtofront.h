// Bringing a top-level window in front of everything, with the keyboard focus.
#pragma once

#include <cstdint>

class QWidget;

namespace qvl {

// Restores a minimised or hidden `window`, raises and activates it, and asks
// the window manager for the focus as the user's request made at `time` (the
// time stamp of the key press that asked; 0 when none), so that it comes in
// front of a full-screen program too.
void BringWindowToFront(QWidget& window, std::uint32_t time);

}  // namespace qvl
