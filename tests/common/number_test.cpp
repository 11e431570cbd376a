/*
 * Checks two number readers against fixed texts. ReadNumber is lenient: it reads a leading decimal
 * integer, or one marked hexadecimal by "$", with an optional sign, and stops at the first
 * character it cannot use. ReadHexDigits is strict: it accepts a text only if every character is a
 * hex digit and the value fits in 32 bits.
 */
#include "common/number.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

// One text and the value ReadNumber must give for it.
struct NumberCase {
    const char* text;
    std::int32_t value;
};

// gtest finds this by argument lookup and uses it to show a case as its quoted text rather than as
// raw struct bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsLikeModulesWriteNumbers) {
    // The quoted text streamed after the check names the failing case in the output.
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Traced cases: spaces are skipped but a tab is not ("\t1" gives 0); reading stops at the first
// non-digit ("12abc" gives 12, "5 6" gives 5, "1A" gives 1 since letters count only after "$"); a
// sign may come before "$" ("-$10" gives -16); a lone sign or "$" gives 0; and out-of-range values
// clamp to the int32 limits, the lower one written as -2147483647 - 1 so the literal stays an int.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTest,
                         testing::Values(NumberCase{"1", 1}, NumberCase{"  42", 42},
                                         NumberCase{"-7", -7}, NumberCase{"+3", 3},
                                         NumberCase{"12abc", 12}, NumberCase{"5 6", 5},
                                         NumberCase{"$1F", 31}, NumberCase{"$ff", 255},
                                         NumberCase{"-$10", -16}, NumberCase{"$", 0},
                                         NumberCase{"", 0}, NumberCase{"abc", 0},
                                         NumberCase{"-", 0}, NumberCase{"\t1", 0},
                                         NumberCase{"1A", 1}, NumberCase{"99999999999", 2147483647},
                                         NumberCase{"-99999999999", -2147483647 - 1}));

// Unlike ReadNumber, the same value may be written with any mix of letter cases ("12aB").
TEST(ReadHexDigits, TakesOnlyTextThatIsAllHexDigits) {
    std::uint32_t value = 0;
    EXPECT_TRUE(ReadHexDigits("000012aB", value));
    EXPECT_EQ(value, 0x12ABu);
    EXPECT_TRUE(ReadHexDigits("FFFFFFFF", value));
    EXPECT_EQ(value, 0xFFFFFFFFu);
    // None of these may pass: a prefix, a sign, a space at either end, a non-hex letter, an empty
    // text, or nine digits, whose value does not fit in 32 bits.
    for (const char* bad : {"", "0x10", "-1", "+1", " 1", "1 ", "12G4", "100000000"}) {
        EXPECT_FALSE(ReadHexDigits(bad, value)) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace qvl
