#include "viewer/updates/upgradetexts.h"

#include <cmath>
#include <cstdio>

#include "common/formatkb.h"

namespace qvl {
namespace {

// Halves go to the even neighbour, as the default rounding mode does.
long long RoundEven(double value) {
    return std::llrint(value);
}

// Minutes and seconds of a span in milliseconds, seconds cut toward zero.
std::string Clock(long long ms) {
    const long long seconds = ms / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

std::string FormatSizeKB(std::int64_t bytes) {
    std::string text = FormatKB(bytes);
    text.erase(0, text.find_first_not_of('0'));
    return text;
}

std::string ProgressText(const net::TransferProgress& progress) {
    if (progress.bytesSoFar <= 0) {
        return {};
    }
    const auto bytes = static_cast<double>(progress.bytesSoFar);
    const auto total = static_cast<double>(progress.total);
    const double share = bytes / (total + 0.001);
    const auto elapsed = static_cast<double>(progress.elapsedMs);
    std::string text =
        std::to_string(RoundEven(bytes / 1024)) + "Kb/" + std::to_string(RoundEven(total / 1024)) +
        "Kb (" + std::to_string(RoundEven(share * 100)) + "%) : " + Clock(progress.elapsedMs) +
        " : " + Clock(RoundEven(elapsed / share - elapsed));
    if (progress.elapsedMs != 0) {
        // Digits by hand: a point whatever the user's locale says.
        const long long hundredths = RoundEven(bytes / elapsed * 1000 / 1024 * 100);
        char rate[64];
        std::snprintf(rate, sizeof rate, " (%lld.%02lld Kb/s)", hundredths / 100, hundredths % 100);
        text += rate;
    }
    return text;
}

}  // namespace qvl
