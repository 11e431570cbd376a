/*
 * FormatKB shows whole kibibytes with at least three digits and, from 1000 up, a dot before the
 * last three. For example, 1234567 KiB gives "1234.567 KB", 1023 bytes give "000 KB", and -1024
 * gives "-001 KB".
 */
#include "common/formatkb.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

TEST(FormatKB, ThreeDigitsAfterOneDotAndWholeKibibytesOnly) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "000 KB"},
        {1023, "000 KB"},
        {5 * 1024, "005 KB"},
        {999 * 1024 + 1023, "999 KB"},
        {1000 * 1024, "1.000 KB"},
        {1234567 * 1024LL, "1234.567 KB"},
        {12345678 * 1024LL, "12345.678 KB"},
        {-1, "000 KB"},
        {-1024, "-001 KB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatKB(c.bytes), c.text) << c.bytes;
    }
}

}  // namespace
}  // namespace qvl
