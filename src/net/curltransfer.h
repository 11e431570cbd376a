// File transfers over libcurl. Each Fetch runs the whole transfer on the
// calling thread; Abort may come from any other.
#pragma once

#include <atomic>
#include <chrono>

#include "net/filetransfer.h"

namespace qvl::net {

class CurlTransfer : public FileTransfer {
  public:
    explicit CurlTransfer(std::chrono::milliseconds noProgressBound = kDefaultNoProgressBound);

    TransferResult Fetch(const TransferRequest& request, const ProgressSink& progress) override;
    void Abort() override;

  private:
    std::chrono::milliseconds bound_;
    std::atomic<bool> abort_{false};
};

}  // namespace qvl::net
