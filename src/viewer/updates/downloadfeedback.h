#pragma once

#include <cstddef>
#include <string>

#include "net/filetransfer.h"

namespace qvl {

// How a download run shows itself: the status line, the progress bar with
// its text, and each component row once it is done. While the run is on a
// worker thread the calls come from that thread, and none waits.
class DownloadFeedback {
  public:
    virtual ~DownloadFeedback() = default;

    virtual void ShowJob(const std::string& text) = 0;
    // The bar and the progress text; progress with nothing received yet
    // clears the text.
    virtual void ShowProgress(const net::TransferProgress& progress) = 0;
    // A component row with its new caption; it is unchecked now.
    virtual void ShowRow(std::size_t index, const std::string& caption) = 0;
};

}  // namespace qvl
