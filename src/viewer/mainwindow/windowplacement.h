// Where the main window goes at start: the stored rectangle, kept usable on
// the screens at hand. Stored values come from a settings file the user can
// edit, so any number may arrive there.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace qvl {

struct StoredRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The window's inner rectangle: its size limited to [minimum, the largest
// screen], and moved onto the first screen when its title bar would not be
// reachable on any of them. `screens` are the screens' available areas, the
// primary screen first; without a screen the size alone is limited.
QRect PlaceOnScreens(const StoredRect& stored, const QList<QRect>& screens, QSize minimum);

}  // namespace qvl
