// One file fetched from an FTP server into the local file: login, the
// server's folder, binary type, the size the server reports, and the file
// from its start or, when resuming, from the end of the local copy.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "net/filetransfer.h"
#include "net/localfile.h"
#include "net/transferrun.h"

namespace qvl::net {

class FtpDownload {
  public:
    FtpDownload(const TransferRequest& request, const std::atomic<bool>& abort,
                std::chrono::milliseconds noProgressBound);

    TransferResult Run(const FileTransfer::ProgressSink& progress);

  private:
    static std::size_t OnReply(char* data, std::size_t size, std::size_t count, void* self);
    void Configure(CURL* easy, bool passive) const;
    RunOutcome Attempt(bool passive, const FileTransfer::ProgressSink& progress);
    bool ActiveRefused(const RunOutcome& outcome) const;
    TransferResult Judge(const RunOutcome& outcome);
    std::string SessionError(const RunOutcome& outcome) const;

    const TransferRequest& request_;
    const std::atomic<bool>& abort_;
    std::chrono::milliseconds bound_;
    LocalFile file_;
    std::int64_t offset_;  // bytes of the local file a resumed get keeps
    std::string url_;
    // What the server's replies told, attempt by attempt.
    bool loggedIn_ = false;
    std::int64_t size_ = 0;  // the answer to SIZE, 0 when there was none
    int lastReply_ = 0;
};

}  // namespace qvl::net
