/*
 * Builds the status texts of a transfer. Every file and host name taken from the request passes
 * through Printable first, so control characters from the network show up as "?" and never reach a
 * message.
 */
#include "net/jobtext.h"

#include "net/remotename.h"

namespace qvl::net {

std::string DownloadingText(const TransferRequest& request) {
    const char* protocol = IsFtp(request) ? "FTP" : "HTTP";
    return "Downloading " + Printable(request.remoteFile) + " from " + Printable(request.host) +
           " (" + protocol + ")...";
}

std::string SuccessText(const std::string& file, const std::string& host, std::int64_t total) {
    return "Successfully downloaded " + Printable(file) + " from " + Printable(host) + " (" +
           std::to_string(total) + " bytes).";
}

std::string DownloadErrorText(const std::string& file) {
    return Printable(file) + " download error.";
}

std::string DownloadFailedText(const std::string& file) {
    return Printable(file) + " download failed.";
}

std::string NoProgressText(std::chrono::milliseconds bound) {
    const auto ms = bound.count();
    // Whole seconds are shown in seconds and anything else in milliseconds: 30000 gives "30 s",
    // and 1500 gives "1500 ms".
    const std::string amount =
        ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    return "No progress for " + amount + "; the transfer was given up.";
}

}  // namespace qvl::net
