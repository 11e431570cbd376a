// Runs archive work on a worker thread, one job at a time, and hands the
// result back to the thread the worker belongs to. A job's exception stops at
// the thread's boundary: the job counts as failed and the error's text goes to
// the reporter, so it never ends the program.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QThread;

namespace qvl {

class ArchiveWorker : public QObject {
    Q_OBJECT
  public:
    // `report` receives the text of a job's exception, on this object's thread.
    explicit ArchiveWorker(std::function<void(const std::string& what)> report,
                           QObject* parent = nullptr);
    // Waits for a running job; the owner cancels it first.
    ~ArchiveWorker() override;

    bool Busy() const { return thread_ != nullptr; }

    // Starts `job` on a new thread; `then` runs here with its result once the
    // thread has ended (what it throws is reported too). Not while Busy().
    void Start(std::function<bool()> job, std::function<void(bool ok)> then);

  private:
    std::function<void(const std::string&)> report_;
    QThread* thread_ = nullptr;
};

}  // namespace qvl
