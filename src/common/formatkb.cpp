/*
 * Formats a byte count as whole KiB, split into thousands and a zero-padded rest.
 */
#include "common/formatkb.h"

#include <cstdio>
#include <cstdlib>

namespace qvl {

std::string FormatKB(std::int64_t bytes) {
    const std::int64_t kib = bytes / 1024;
    const long long thousands = kib / 1000;
    const long long rest = std::llabs(kib % 1000);
    char text[48];
    // Below 1000 KiB, thousands is 0 and carries no sign, so the sign is added by hand: -5120
    // bytes give "-005 KB".
    if (thousands == 0) {
        std::snprintf(text, sizeof text, "%s%03lld KB", kib < 0 ? "-" : "", rest);
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld KB", thousands, rest);
    }
    return text;
}

}  // namespace qvl
