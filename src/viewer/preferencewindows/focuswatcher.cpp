/*
 * An event filter on one control turns its focus changes into Entered and Left signals. Changes
 * caused by window activation or a popup are dropped. When the filter is given a target, it
 * swallows Return and Enter and moves the focus to that target. All other events go on to the
 * default filter.
 */
#include "viewer/preferencewindows/focuswatcher.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace qvl {
namespace {

// Focus that moves inside the window; a box or another window coming up
// takes it only for a while.
bool MovedByUser(const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

FocusWatcher::FocusWatcher(QWidget* control, QWidget* enterTarget)
    : QObject(control), enterTarget_(enterTarget) {
    // The watcher is the control's child, so it is deleted along with the control.
    control->installEventFilter(this);
}

bool FocusWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (MovedByUser(static_cast<QFocusEvent&>(*event))) {
                emit Entered();
            }
            break;
        case QEvent::FocusOut:
            if (MovedByUser(static_cast<QFocusEvent&>(*event))) {
                emit Left();
            }
            break;
        case QEvent::KeyPress:
            // Without a target, Enter reaches the control as usual.
            if (enterTarget_ != nullptr && IsEnter(static_cast<QKeyEvent&>(*event))) {
                enterTarget_->setFocus(Qt::OtherFocusReason);
                // Returning true keeps the key from the control, and so from the dialog's default
                // button.
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qvl
