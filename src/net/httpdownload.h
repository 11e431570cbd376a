// One GET of a file from a web server into the local file: the HTTP and
// HTTPS side of a file transfer.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <string>

#include "net/filetransfer.h"
#include "net/localfile.h"
#include "net/transferrun.h"

namespace qvl::net {

class HttpDownload {
  public:
    HttpDownload(const TransferRequest& request, const std::atomic<bool>& abort,
                 std::chrono::milliseconds noProgressBound);

    TransferResult Run(const FileTransfer::ProgressSink& progress);

    // The scheme and the host part of the URL: "https" when the type is
    // "https" or the host is written with "https://" in front.
    static std::pair<std::string, std::string> SchemeAndHost(const TransferRequest& request);

  private:
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    void Configure(CURL* easy, curl_slist* headers) const;
    TransferResult Judge(CURL* easy, const RunOutcome& outcome);
    std::string RequestError(const RunOutcome& outcome) const;

    const TransferRequest& request_;
    const std::atomic<bool>& abort_;
    std::chrono::milliseconds bound_;
    LocalFile file_;
    std::string scheme_;
    std::string url_;
    std::string reason_;  // the reason phrase of the last status line
    long status_ = 0;
};

}  // namespace qvl::net
