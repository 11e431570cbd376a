/*
 * Packs local time into the DOS date-time layout and unpacks it again, with localtime_r and mktime
 * handling the time zone.
 */
#include "common/dosdatetime.h"

#include <sys/stat.h>

namespace qvl {

std::uint32_t DosDateTime(std::time_t time) {
    std::tm local{};
    // tm_year counts from 1900, so 80 is year field 0. Earlier times and failed conversions give
    // month 1, day 1, year field 0.
    if (localtime_r(&time, &local) == nullptr || local.tm_year < 80) {
        return (1u << 21) | (1u << 16);
    }
    return (static_cast<std::uint32_t>(local.tm_year - 80) << 25) |
           (static_cast<std::uint32_t>(local.tm_mon + 1) << 21) |
           (static_cast<std::uint32_t>(local.tm_mday) << 16) |
           (static_cast<std::uint32_t>(local.tm_hour) << 11) |
           (static_cast<std::uint32_t>(local.tm_min) << 5) |
           (static_cast<std::uint32_t>(local.tm_sec) / 2);
}

std::uint32_t FileDosDateTime(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return 0;
    }
    return DosDateTime(info.st_mtime);
}

std::time_t TimeFromDosDateTime(std::uint32_t packed) {
    std::tm local{};
    local.tm_year = static_cast<int>(packed >> 25) + 80;
    local.tm_mon = static_cast<int>((packed >> 21) & 0x0F) - 1;
    local.tm_mday = static_cast<int>((packed >> 16) & 0x1F);
    local.tm_hour = static_cast<int>((packed >> 11) & 0x1F);
    local.tm_min = static_cast<int>((packed >> 5) & 0x3F);
    // Only even seconds survive: 45 s packs as 22 and reads back as 44 s. A tm_isdst of -1 lets
    // mktime decide whether daylight saving applied.
    local.tm_sec = static_cast<int>(packed & 0x1F) * 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace qvl
