/*
 * Asks for a window's activation again once it is first shown on the screen: the object is
 * parented to the window and watches its events, sends one request on the first real expose, then
 * removes itself.
 */
#include "viewer/mainwindow/activatewhenexposed.h"

#include <QEvent>
#include <QWindow>

#include "platform/desktop/windowactivation.h"

namespace qvl {

ActivateWhenExposed::ActivateWhenExposed(QWindow& window, std::uint32_t time)
    : QObject(&window), time_(time) {
    window.installEventFilter(this);
}

bool ActivateWhenExposed::eventFilter(QObject* watched, QEvent* event) {
    auto* window = static_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window->isExposed()) {
        RequestWindowActivation(window->winId(), time_);
        window->removeEventFilter(this);
        // Deleted later rather than at once, because this call is still running inside this
        // object's own eventFilter.
        deleteLater();
    }
    return false;
}

}  // namespace qvl
