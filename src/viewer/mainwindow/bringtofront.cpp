/*
 * Brings a widget's window forward with Qt's own show, raise and activate calls, then asks the
 * desktop for activation directly; a window that is not yet exposed also gets a second request
 * once it is.
 */
#include "viewer/mainwindow/bringtofront.h"

#include <QWidget>
#include <QWindow>

#include "platform/desktop/windowactivation.h"
#include "viewer/mainwindow/activatewhenexposed.h"

namespace qvl {

void BringWindowToFront(QWidget& window, std::uint32_t time) {
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.show();
    window.raise();
    window.activateWindow();
    QWindow* handle = window.windowHandle();
    // A widget without a native window yet gets no platform request at all.
    if (handle == nullptr) {
        return;
    }
    if (!handle->isExposed()) {
        new ActivateWhenExposed(*handle, time);
    }
    RequestWindowActivation(window.winId(), time);
}

}  // namespace qvl
