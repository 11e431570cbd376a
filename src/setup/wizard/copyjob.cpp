/*
 * Runs Installer::Copy on a worker thread and turns its progress calls and its outcome into
 * signals. Start must come first, and the destructor cancels so that the thread is joined before
 * the object goes.
 */
#include "setup/wizard/copyjob.h"

#include "setup/installerror.h"

namespace qvl {
namespace {

int Permille(std::int64_t done, std::int64_t size) {
    // Clamped to 0 to 1000: 250 of 1000 gives 250, 1500 of 1000 gives 1000, and a size of 0 gives
    // 0.
    return size <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(done, size) * 1000 / size);
}

}  // namespace

CopyJob::~CopyJob() {
    Cancel();
}

void CopyJob::Start(Installer& installer) {
    installer_ = &installer;
    thread_ = std::thread([this] {
        // Nothing may unwind out of the thread: every outcome becomes a signal.
        try {
            // Copy returning false reports Cancelled.
            emit finished(installer_->Copy() ? Copied : Cancelled, QString());
        } catch (const InstallError& error) {
            emit finished(error.Plain() ? FailedPlain : Failed,
                          QString::fromStdString(error.what()));
        } catch (const std::exception& error) {
            emit finished(Failed, QString::fromStdString(error.what()));
        }
    });
}

void CopyJob::Cancel() {
    // Only a running thread is asked to stop; Wait joins it either way.
    if (installer_ != nullptr && thread_.joinable()) {
        installer_->Cancel();
    }
    Wait();
}

void CopyJob::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CopyJob::Group(const std::string& caption) {
    emit groupStarted(QString::fromStdString(caption));
}

void CopyJob::File(const std::string& name) {
    emit fileStarted(QString::fromStdString(name));
}

void CopyJob::FileProgress(std::int64_t done, std::int64_t size) {
    emit fileProgressed(Permille(done, size));
}

void CopyJob::Total(std::int64_t done, std::int64_t total) {
    emit totalProgressed(Permille(done, total));
}

}  // namespace qvl
