#pragma once

#include <cstdint>
#include <string>

namespace qvl {

// A byte count in whole KiB with one dot before the last three digits and
// the first group unpadded: 5 KB is "005 KB", 12,345,678 KB "12345.678 KB".
std::string FormatKB(std::int64_t bytes);

}  // namespace qvl
