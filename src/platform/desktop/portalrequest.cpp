/*
 * Sends one asynchronous call to the desktop portal and turns its late answer, the Response signal
 * of a request object, into a single Answered signal. The constructor subscribes on the path
 * predicted from the connection's unique name and the token, and only then sends the call.
 * CallReturned moves the subscription when the returned handle names another path, and turns a
 * failed call into a failed answer. Response emits at most once and then unsubscribes, so anything
 * arriving after the answer changes nothing.
 */
#include "platform/desktop/portalrequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "logging/qtlog.h"

namespace qvl {
namespace {

constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
constexpr uint kFailed = 2;

// Where the portal puts the request object of this connection's call.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    // A unique name such as ":1.42" becomes "1_42": the leading colon is dropped and the dots
    // become underscores.
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

}  // namespace

PortalRequest::PortalRequest(QDBusConnection bus, const QString& token, const QDBusMessage& call,
                             QObject* parent)
    : QObject(parent), bus_(std::move(bus)), path_(RequestPath(bus_, token)) {
    Listen(path_, true);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                // Deleted later because the watcher is still inside its own finished signal.
                finished->deleteLater();
                CallReturned(finished->reply());
            });
}

void PortalRequest::Listen(const QString& path, bool on) {
    const QString service = "org.freedesktop.portal.Desktop";
    if (on) {
        bus_.connect(service, path, kRequestInterface, "Response", this,
                     SLOT(Response(uint, QVariantMap)));
    } else {
        bus_.disconnect(service, path, kRequestInterface, "Response", this,
                        SLOT(Response(uint, QVariantMap)));
    }
}

void PortalRequest::CallReturned(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCInfo(lcUi) << "desktop portal refused" << reply.errorName() << reply.errorMessage();
        Response(kFailed, {});
        return;
    }
    const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!path.isEmpty() && path != path_ && !answered_) {
        Listen(path_, false);
        path_ = path;
        Listen(path_, true);
    }
}

void PortalRequest::Response(uint response, const QVariantMap& results) {
    if (answered_) {
        return;
    }
    answered_ = true;
    Listen(path_, false);
    emit Answered(response, results);
}

}  // namespace qvl
