#include "viewer/app/singleinstance.h"

#include <unistd.h>

#include <QLocalSocket>
#include <optional>

#include "common/ioerror.h"
#include "logging/qtlog.h"
#include "platform/filelock.h"
#include "platform/folders.h"

namespace qvl {
namespace {

constexpr int kWaitMs = 1000;
constexpr char kActivate[] = "activate\n";

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

QString SingleInstance::DefaultName() {
    // In the private folder no other user can take the name first; the
    // shared temporary folder serves only when that folder cannot be used.
    try {
        return QString::fromStdString(WinTempDir()) + QStringLiteral("viewer.socket");
    } catch (const IoError&) {
        return QStringLiteral("quorvel98-viewer-%1").arg(::getuid());
    }
}

bool SingleInstance::OtherInstanceRunning() {
    // Without the lock, two copies started together could both find nobody
    // listening and both become the first.
    std::optional<FileLock> lock;
    try {
        const std::string name = name_.toStdString();
        lock.emplace((name.starts_with('/') ? name : WinTempDir() + name) + ".lock");
    } catch (const IoError& error) {
        qCWarning(lcUi) << error.what() << "- starting without waiting for other copies";
    }
    if (AskRunningCopy()) {
        qCInfo(lcUi) << "Another copy runs and was asked to come to the front";
        return true;
    }
    // Nobody answers: a socket file left by a copy that crashed is in the way.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(name_)) {
        qCInfo(lcUi) << "The first copy: listening for later ones at" << server_.fullServerName();
    } else {
        qCWarning(lcUi) << "Cannot listen for later copies of the viewer:" << server_.errorString();
    }
    return false;
}

bool SingleInstance::AskRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs)) {
        return false;
    }
    socket.write(kActivate);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith("activate") && activate_) {
                activate_();
            }
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace qvl
