#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace qvl {

// SIGTERM and SIGHUP, which end the viewer when the user logs out, turned
// into a signal on the event loop, so that the program ends as when its
// window is closed: settings saved, temporary folders removed. One per
// process.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void Received();

  private:
    void Drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qvl
