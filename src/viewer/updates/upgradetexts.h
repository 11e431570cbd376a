// The texts the update dialog shows for sizes and for a running transfer.
#pragma once

#include <cstdint>
#include <string>

#include "net/filetransfer.h"

namespace qvl {

// Whole KiB with a dot before the last three digits and no leading zeros:
// 1,500,000 bytes are "1.464 KB", 51,200 bytes "50 KB", and anything below
// 1024 bytes only " KB".
std::string FormatSizeKB(std::int64_t bytes);

// The progress line: "512Kb/1024Kb (50%) : 0:10 : 0:10 (51.20 Kb/s)" is half
// of 1 MiB after ten seconds, with the time spent, the time still to go and
// the rate. Empty while nothing has arrived.
std::string ProgressText(const net::TransferProgress& progress);

}  // namespace qvl
