#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace qvl {

// One viewer per user: the first copy listens on a per-user local socket; a
// later copy finds it there, asks it to come to the front and ends before it
// shows anything. Copies started at the same moment take turns through a lock
// file of the name in the private temporary folder, so that only one of them
// can find nobody and listen.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

    // The socket in this user's private temporary folder.
    static QString DefaultName();

    // True when another copy answered (and was asked to come to the front);
    // otherwise this copy now listens for later ones.
    bool OtherInstanceRunning();
    // Called when a later copy asks this one to come to the front.
    void SetActivationHandler(std::function<void()> handler) { activate_ = std::move(handler); }

  private:
    bool AskRunningCopy();
    void Accept();

    QString name_;
    QLocalServer server_;
    std::function<void()> activate_;
};

}  // namespace qvl
