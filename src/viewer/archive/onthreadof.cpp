/*
 * Compares the current thread with the owner's, then calls directly or posts a queued call.
 */
#include "viewer/archive/onthreadof.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace qvl {

void OnThreadOf(QObject& owner, std::function<void()> call) {
    if (QThread::currentThread() == owner.thread()) {
        call();
    } else {
        QMetaObject::invokeMethod(&owner, std::move(call), Qt::QueuedConnection);
    }
}

}  // namespace qvl
