#include "viewer/updates/upgradetexts.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

TEST(FormatSizeKB, WholeKibibytesWithoutLeadingZeros) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {1'500'000, "1.464 KB"},
        {51'200, "50 KB"},
        {1'024'000, "1.000 KB"},
        {1023, " KB"},
        {0, " KB"},
        {1024, "1 KB"},
        {102'400, "100 KB"},
        {1'024'000'000, "1000.000 KB"},
        {2'147'483'647, "2097.151 KB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSizeKB(c.bytes), c.text) << c.bytes;
    }
}

TEST(ProgressText, KilobytesShareTimesAndRate) {
    const struct {
        net::TransferProgress progress;
        const char* text;
    } cases[] = {
        {{524'288, 1'048'576, 10'000, ""}, "512Kb/1024Kb (50%) : 0:10 : 0:10 (51.20 Kb/s)"},
        // Nothing has arrived yet: the text stays empty.
        {{0, 1'048'576, 500, ""}, ""},
        // No time has passed: no rate, rather than a division by zero.
        {{1024, 2048, 0, ""}, "1Kb/2Kb (50%) : 0:00 : 0:00"},
        // Halves go to the even neighbour: 1.5 KiB is 2, 2.5 KiB is 2.
        {{1536, 3072, 1000, ""}, "2Kb/3Kb (50%) : 0:01 : 0:01 (1.50 Kb/s)"},
        {{2560, 5120, 1000, ""}, "2Kb/5Kb (50%) : 0:01 : 0:01 (2.50 Kb/s)"},
        // Minutes are not cut at the hour.
        {{1'048'576, 1'048'576, 5'400'000, ""}, "1024Kb/1024Kb (100%) : 90:00 : 0:00 (0.19 Kb/s)"},
        {{262'144, 1'048'576, 61'000, ""}, "256Kb/1024Kb (25%) : 1:01 : 3:03 (4.20 Kb/s)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressText(c.progress), c.text) << c.progress.bytesSoFar;
    }
}

}  // namespace
}  // namespace qvl
