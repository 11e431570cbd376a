#pragma once

#include <QObject>
#include <QString>
#include <thread>

#include "setup/installer.h"
#include "setup/installprogress.h"

namespace qvl {

// Runs the copy step on a thread of its own so that the window stays
// responsive and Cancel works; what the copy reports arrives as signals,
// queued into the window's thread.
class CopyJob : public QObject, public InstallProgress {
    Q_OBJECT

  public:
    enum Outcome { Copied, Cancelled, Failed, FailedPlain };

    CopyJob() = default;
    // Cancels and waits for a copy still running.
    ~CopyJob() override;

    void Start(Installer& installer);
    // Asks the copy to stop and waits until it has.
    void Cancel();
    // Waits for a copy that has finished or is about to.
    void Wait();

    void Group(const std::string& caption) override;
    void File(const std::string& name) override;
    void FileProgress(std::int64_t done, std::int64_t size) override;
    void Total(std::int64_t done, std::int64_t total) override;

  signals:
    void groupStarted(const QString& caption);
    void fileStarted(const QString& name);
    void fileProgressed(int permille);
    void totalProgressed(int permille);
    void finished(int outcome, const QString& message);

  private:
    Installer* installer_ = nullptr;
    std::thread thread_;
};

}  // namespace qvl
