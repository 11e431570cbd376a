#include "viewer/archive/archiveworker.h"

#include <QThread>
#include <exception>
#include <memory>

namespace qvl {

ArchiveWorker::ArchiveWorker(std::function<void(const std::string& what)> report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {}

ArchiveWorker::~ArchiveWorker() {
    if (thread_ != nullptr) {
        thread_->wait();
        delete thread_;
    }
}

void ArchiveWorker::Start(std::function<bool()> job, std::function<void(bool ok)> then) {
    struct Outcome {
        bool ok = false;
        std::string error;  // the text of the job's exception, if it threw
    };
    auto outcome = std::make_shared<Outcome>();
    std::unique_ptr<QThread> thread(QThread::create([job = std::move(job), outcome] {
        try {
            outcome->ok = job();
        } catch (const std::exception& error) {
            outcome->error = error.what();
        } catch (...) {
            outcome->error = "Unknown error";
        }
    }));
    connect(thread.get(), &QThread::finished, this, [this, outcome, then = std::move(then)] {
        const std::unique_ptr<QThread> ended(thread_);
        thread_ = nullptr;
        ended->wait();  // finished comes just before the thread's last step
        if (!outcome->error.empty()) {
            report_(outcome->error);
        }
        try {
            then(outcome->ok);
        } catch (const std::exception& error) {
            report_(error.what());  // this runs in a slot, which nothing may leave by a throw
        }
    });
    thread->start();
    thread_ = thread.release();
}

}  // namespace qvl
