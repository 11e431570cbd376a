/*
 * Runs one easy handle through a multi handle of its own on the calling thread. The constructor
 * points libcurl's write callback at OnData, which writes into the LocalFile and advances the byte
 * count and the stall clock. Perform drives Loop, which alternates curl_multi_perform, a throttled
 * Report, the abort check, the stall check and a short poll; only after a Finished run does it
 * read libcurl's result through Result. OnData and Loop share received_, lastMove_ and
 * writeFailed_, all on the one thread.
 */
#include "net/transferrun.h"

#include "net/curlhandles.h"

namespace qvl::net {
namespace {

// Progress reports come at most this often, enough for a smooth bar.
constexpr auto kReportEvery = std::chrono::milliseconds(33);
// The longest the loop sleeps before it looks at Abort and the bound again.
constexpr int kPollMs = 50;

}  // namespace

TransferRun::TransferRun(CURL* easy, LocalFile& file, const std::atomic<bool>& abort,
                         std::chrono::milliseconds noProgressBound)
    : easy_(easy), file_(file), abort_(abort), bound_(noProgressBound) {
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TransferRun::OnData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // When a transfer fails, libcurl writes its detailed message into error_; Perform prefers that
    // text over the generic one for the code.
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
}

std::size_t TransferRun::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto& run = *static_cast<TransferRun*>(self);
    // The chunk is size times count bytes; returning any other number makes libcurl fail the
    // transfer.
    const std::size_t bytes = size * count;
    if (!run.file_.Write(data, bytes)) {
        run.writeFailed_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    // The first chunk resets firstByte_, so elapsed time in the reports counts from the first
    // data, not from the connection.
    if (run.received_ == 0) {
        run.firstByte_ = Clock::now();
    }
    run.received_ += static_cast<std::int64_t>(bytes);
    // Every chunk written restarts the stall clock that Loop compares with bound_.
    run.lastMove_ = Clock::now();
    return bytes;
}

RunOutcome TransferRun::Perform(const Shape& shape, const FileTransfer::ProgressSink& progress) {
    const CurlMulti multi(curl_multi_init());
    curl_multi_add_handle(multi.get(), easy_);
    // Both clocks start with the run, so a server that never sends a byte is Stalled once bound_
    // has passed.
    lastMove_ = Clock::now();
    firstByte_ = lastMove_;
    RunOutcome outcome;
    outcome.end = Loop(multi.get(), shape, progress);
    // Only a Finished run has a libcurl result. Aborted and Stalled runs keep CURLE_OK and an
    // empty message, so callers must check end first.
    if (outcome.end == RunEnd::Finished) {
        outcome.code = Result(multi.get());
        outcome.message = error_[0] != '\0' ? error_ : curl_easy_strerror(outcome.code);
    }
    curl_multi_remove_handle(multi.get(), easy_);
    // The final report passes last=true, which skips the 33 ms throttle, so bytes that came after
    // the previous report are still shown.
    Report(shape, progress, true);
    outcome.writeFailed = writeFailed_;
    outcome.received = received_;
    return outcome;
}

RunEnd TransferRun::Loop(CURLM* multi, const Shape& shape,
                         const FileTransfer::ProgressSink& progress) {
    for (;;) {
        int running = 0;
        // A multi error, or no transfer still running, ends the loop as Finished; Result then
        // tells success from failure.
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) {
            return RunEnd::Finished;
        }
        Report(shape, progress, false);
        if (abort_.load()) {
            return RunEnd::Aborted;
        }
        // With a 30 s bound, the run is given up once 30 s pass without OnData writing a chunk.
        if (Clock::now() - lastMove_ > bound_) {
            return RunEnd::Stalled;
        }
        // Waits at most 50 ms for socket activity, so Abort and the bound are looked at again even
        // while the line is silent.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
}

void TransferRun::Report(const Shape& shape, const FileTransfer::ProgressSink& progress,
                         bool last) {
    const auto now = Clock::now();
    // Skips the report when there is no sink, when nothing new has come since the last report, or,
    // unless this is the last report, when less than 33 ms have passed since the previous one.
    if (!progress || received_ == reported_ || (!last && now - lastReport_ < kReportEvery)) {
        return;
    }
    lastReport_ = now;
    reported_ = received_;
    TransferProgress report;
    // An offset of 1000 with 500 bytes received reports 1500.
    report.bytesSoFar = shape.offset + received_;
    report.total = shape.total();
    report.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - firstByte_).count();
    report.job = shape.job;
    progress(report);
}

CURLcode TransferRun::Result(CURLM* multi) const {
    int left = 0;
    // Reads queued messages until it finds this handle's completion; if there is none,
    // CURLE_FAILED_INIT stands in for the missing result.
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
            return message->data.result;
        }
    }
    return CURLE_FAILED_INIT;
}

}  // namespace qvl::net
