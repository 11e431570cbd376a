#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace qvl {

// The packed DOS date-time in local time: bits 25-31 year since 1980, 21-24
// month, 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds / 2. Times before
// 1980 are packed as 1980-01-01 00:00:00.
std::uint32_t DosDateTime(std::time_t time);

// The DOS date-time of a file's modification time; 0 when it cannot be read.
std::uint32_t FileDosDateTime(const std::string& path);

// The local time a DOS date-time stands for.
std::time_t TimeFromDosDateTime(std::uint32_t packed);

}  // namespace qvl
