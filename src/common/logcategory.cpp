#include "common/logcategory.h"

#include <iostream>
#include <mutex>

namespace qvl {
namespace {

void WriteToStderr(const LogCategory& category, std::string_view line) {
    std::cerr << category.Name() << ": " << line << '\n';
}

// Lines come from worker threads too; the lock keeps them whole and the sink
// from being replaced under a writer.
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

LogCategory::Sink& CurrentSink() {
    static LogCategory::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void LogCategory::SetSink(Sink sink) {
    const std::lock_guard<std::mutex> hold(SinkLock());
    CurrentSink() = sink ? std::move(sink) : WriteToStderr;
}

void LogCategory::Send(std::string_view line) const {
    const std::lock_guard<std::mutex> hold(SinkLock());
    CurrentSink()(*this, line);
}

}  // namespace qvl
