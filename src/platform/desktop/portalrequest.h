#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace qvl {

// One call to the desktop portal whose answer comes later, as the Response
// signal of a request object. The signal is listened for on the path the
// portal will use before the call goes out, so that a quick answer is not
// missed; a portal that names another path is followed there.
class PortalRequest : public QObject {
    Q_OBJECT
  public:
    // Sends `call` with the handle token `token` already among its options.
    PortalRequest(QDBusConnection bus, const QString& token, const QDBusMessage& call,
                  QObject* parent);

  signals:
    // 0: done; 1: the user refused; 2: failed. Also 2 when the call itself
    // failed.
    void Answered(uint response, const QVariantMap& results);

  private slots:
    void Response(uint response, const QVariantMap& results);

  private:
    void Listen(const QString& path, bool on);
    void CallReturned(const QDBusMessage& reply);

    QDBusConnection bus_;
    QString path_;
    bool answered_ = false;
};

}  // namespace qvl
