/*
 * Swallows each key press whose first character is printable; other events go on to the base
 * filter.
 */
#include "viewer/preferencewindows/typingblocker.h"

#include <QKeyEvent>

namespace qvl {

bool TypingBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qvl
