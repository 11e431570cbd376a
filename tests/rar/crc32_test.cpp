#include "rar/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

TEST(Crc32, KnownValue) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

// Long runs take the carry-less multiplication path where the processor has
// it; byte by byte always takes the tables. Both must agree for every length
// and alignment around the 16- and 64-byte steps.
TEST(Crc32, FastPathAgreesWithByteByByte) {
    std::string data(700, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 131 + (i >> 3));
    }
    for (std::size_t offset = 0; offset < 17; ++offset) {
        for (std::size_t length = 0; offset + length <= data.size(); length += 7) {
            std::uint32_t slow = 0x12345678;
            for (std::size_t i = 0; i < length; ++i) {
                slow = Crc32(slow, data.data() + offset + i, 1);
            }
            ASSERT_EQ(Crc32(0x12345678, data.data() + offset, length), slow)
                << "offset " << offset << " length " << length;
        }
    }
}

}  // namespace
}  // namespace qvl
