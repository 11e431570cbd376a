// Drives one prepared libcurl transfer to its end on the calling thread,
// writing what comes into the local file, reporting progress a few dozen
// times a second, and ending it early on Abort or when nothing has moved
// for the no-progress bound.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "net/filetransfer.h"
#include "net/localfile.h"

namespace qvl::net {

enum class RunEnd { Finished, Aborted, Stalled };

struct RunOutcome {
    RunEnd end = RunEnd::Finished;
    CURLcode code = CURLE_OK;  // libcurl's result when the run Finished
    std::string message;       // libcurl's words for a failed code
    bool writeFailed = false;  // the local file refused the bytes
    std::int64_t received = 0;
};

class TransferRun {
  public:
    // What the progress reports say: the status text, the bytes the local
    // file held before, and the total as the protocol knows it so far.
    struct Shape {
        std::string job;
        std::int64_t offset = 0;
        std::function<std::int64_t()> total;
    };

    TransferRun(CURL* easy, LocalFile& file, const std::atomic<bool>& abort,
                std::chrono::milliseconds noProgressBound);
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    RunOutcome Perform(const Shape& shape, const FileTransfer::ProgressSink& progress);

  private:
    using Clock = std::chrono::steady_clock;

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    RunEnd Loop(CURLM* multi, const Shape& shape, const FileTransfer::ProgressSink& progress);
    void Report(const Shape& shape, const FileTransfer::ProgressSink& progress, bool last);
    CURLcode Result(CURLM* multi) const;

    CURL* easy_;
    LocalFile& file_;
    const std::atomic<bool>& abort_;
    std::chrono::milliseconds bound_;
    char error_[CURL_ERROR_SIZE] = {};
    std::int64_t received_ = 0;
    bool writeFailed_ = false;
    Clock::time_point lastMove_;
    Clock::time_point firstByte_;
    Clock::time_point lastReport_;
    std::int64_t reported_ = 0;
};

}  // namespace qvl::net
