#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace qvl {

// One viewer per user: the first copy listens on a per-user local socket; a
// later copy finds it there, asks it to come to the front and ends before it
// shows anything.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

    static QString DefaultName();

    // True when another copy answered (and was asked to come to the front);
    // otherwise this copy now listens for later ones.
    bool OtherInstanceRunning();
    // Called when a later copy asks this one to come to the front.
    void SetActivationHandler(std::function<void()> handler) { activate_ = std::move(handler); }

  private:
    void Accept();

    QString name_;
    QLocalServer server_;
    std::function<void()> activate_;
};

}  // namespace qvl
