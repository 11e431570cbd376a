// The status texts of a transfer, the same for every protocol.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "net/filetransfer.h"

namespace qvl::net {

// "Downloading <file> from <host> (FTP)..." while the bytes come; "(HTTP)"
// for http and https alike.
std::string DownloadingText(const TransferRequest& request);
std::string SuccessText(const std::string& file, const std::string& host, std::int64_t total);
// The request failed before any file came: no connection, no login, an
// answer that refused it.
std::string DownloadErrorText(const std::string& file);
// An FTP transfer that came short, too long, or not at all after the login.
std::string DownloadFailedText(const std::string& file);
// Why a transfer ended that made no progress for the bound.
std::string NoProgressText(std::chrono::milliseconds bound);

}  // namespace qvl::net
