#pragma once

#include <optional>

namespace qvl {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// The first screen of the X server named by DISPLAY; nothing when there is
// no X server to ask (a Wayland-only session, a console).
std::optional<DisplayMode> CurrentDisplayMode();

}  // namespace qvl
