/*
 * Checks the packing of local time into DOS date-time fields and its reverse, the clamp of earlier
 * times to the first day of 1980, and the 0 returned for an unreadable file.
 */
#include "common/dosdatetime.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvl {
namespace {

std::time_t Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A value of -1 lets mktime decide on daylight saving, so the expected values hold in any
    // local zone.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(DosDateTime, PacksLocalTime) {
    // 1998-12-24 13:45:58: year 18, month 12, day 24, 13 h, 45 min, 29 two-second units.
    const std::uint32_t expected =
        (18u << 25) | (12u << 21) | (24u << 16) | (13u << 11) | (45u << 5) | 29u;
    EXPECT_EQ(DosDateTime(Local(1998, 12, 24, 13, 45, 58)), expected);
    EXPECT_EQ(DosDateTime(Local(1998, 12, 24, 13, 45, 59)), expected);  // odd seconds round down
    EXPECT_EQ(TimeFromDosDateTime(expected), Local(1998, 12, 24, 13, 45, 58));
}

TEST(DosDateTime, TimesBefore1980BecomeItsFirstDay) {
    // Year offset 0, month 1, day 1 and midnight leave only the month and day bits set.
    EXPECT_EQ(DosDateTime(Local(1975, 6, 1, 12, 0, 0)), (1u << 21) | (1u << 16));
}

TEST(DosDateTime, UnreadableFileGivesZero) {
    EXPECT_EQ(FileDosDateTime("/nonexistent/file"), 0u);
}

}  // namespace
}  // namespace qvl
