#include "viewer/mainwindow/windowplacement.h"

#include <algorithm>

namespace qvl {
namespace {

// How much of the window's top edge must lie on a screen for the user to
// grab the title bar there.
constexpr int kGrabWidth = 100;
constexpr int kTitleHeight = 30;

int Limit(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, std::max(low, high)));
}

bool TitleBarReachable(const QRect& window, const QList<QRect>& screens) {
    const QRect title(window.left(), window.top() - kTitleHeight, window.width(), kTitleHeight);
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect shared = screen.intersected(title);
        return shared.width() >= std::min(kGrabWidth, window.width()) && shared.height() > 0;
    });
}

}  // namespace

QRect PlaceOnScreens(const StoredRect& stored, const QList<QRect>& screens, QSize minimum) {
    QSize largest = minimum;
    for (const QRect& screen : screens) {
        largest = largest.expandedTo(screen.size());
    }
    const int width = Limit(stored.width, minimum.width(), largest.width());
    const int height = Limit(stored.height, minimum.height(), largest.height());
    // Far-off positions are brought near first, so that no sum overflows.
    constexpr int kFar = 1 << 20;
    QRect window(Limit(stored.left, -kFar, kFar), Limit(stored.top, -kFar, kFar), width, height);
    if (screens.isEmpty() || TitleBarReachable(window, screens)) {
        return window;
    }
    const QRect& primary = screens.front();
    window.moveLeft(Limit(window.left(), primary.left(), primary.right() + 1 - width));
    window.moveTop(Limit(window.top(), primary.top() + kTitleHeight,
                         primary.bottom() + 1 - std::min(height, kGrabWidth)));
    return window;
}

}  // namespace qvl
