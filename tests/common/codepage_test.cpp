/*
 * Tests the single-byte maps between the DOS and ANSI code pages in both directions, byte by byte
 * and over whole strings, with a round trip for bytes both pages share. It also tests the
 * conversions between ANSI and UTF-8, where characters missing from the ANSI page become "?".
 */
#include "common/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

struct ByteCase {
    unsigned char in;
    unsigned char out;
};

// googletest calls this to name a failing parameter by its input byte instead of dumping raw
// struct bytes.
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << "byte " << static_cast<int>(c.in);
}

class DosToAnsiTest : public testing::TestWithParam<ByteCase> {};

TEST_P(DosToAnsiTest, MapsByte) {
    EXPECT_EQ(DosToAnsi(GetParam().in), GetParam().out);
}

// Each pair is an input byte and its expected output. Several control bytes share one output, and
// so do several upper-half bytes.
INSTANTIATE_TEST_SUITE_P(
    Characters, DosToAnsiTest,
    testing::Values(ByteCase{0x00, 0x00}, ByteCase{0x01, 0x20}, ByteCase{0x0A, 0x20},
                    ByteCase{0x1A, 0x20}, ByteCase{0x1F, 0x20}, ByteCase{0x7F, 0x7F},
                    ByteCase{'A', 'A'}, ByteCase{0x81, 0xFC} /* ü */, ByteCase{0x84, 0xE4} /* ä */,
                    ByteCase{0x8E, 0xC4} /* Ä */, ByteCase{0x94, 0xF6} /* ö */,
                    ByteCase{0xE1, 0xDF} /* ß */, ByteCase{0x9F, 0x83} /* ƒ */,
                    ByteCase{0xB0, 0xA6}, ByteCase{0xBA, 0xA6}, ByteCase{0xFE, 0xA6},
                    ByteCase{0xC9, 0x2B}, ByteCase{0xDA, 0x2B}, ByteCase{0xC4, 0x2D},
                    ByteCase{0xCD, 0x2D}, ByteCase{0xD5, 0x69}, ByteCase{0xDC, 0x5F},
                    ByteCase{0xDF, 0xAF}, ByteCase{0xF2, 0x3D}));

class AnsiToDosTest : public testing::TestWithParam<ByteCase> {};

TEST_P(AnsiToDosTest, MapsByte) {
    EXPECT_EQ(AnsiToDos(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, AnsiToDosTest,
    testing::Values(ByteCase{0x00, 0x00}, ByteCase{0x09, 0x20}, ByteCase{0x7F, 0x7F},
                    ByteCase{0xDF, 0xE1} /* ß */, ByteCase{0xFC, 0x81} /* ü */,
                    ByteCase{0x80, 0x3F} /* € */, ByteCase{0x81, 0x3F}, ByteCase{0x9E, 0x3F},
                    ByteCase{0x82, 0x27}, ByteCase{0x92, 0x27}, ByteCase{0x84, 0x22},
                    ByteCase{0x94, 0x22}, ByteCase{0x85, 0x2E}, ByteCase{0x86, 0xC5},
                    ByteCase{0x87, 0xCE}, ByteCase{0x88, 0x5E}, ByteCase{0x89, 0x25},
                    ByteCase{0x8A, 0x53}, ByteCase{0x8B, 0x3C}, ByteCase{0x8C, 0x4F},
                    ByteCase{0x95, 0x07}, ByteCase{0x97, 0x2D}, ByteCase{0x98, 0x7E},
                    ByteCase{0x99, 0x54}, ByteCase{0x9A, 0x73}, ByteCase{0x9B, 0x3E},
                    ByteCase{0x9C, 0x6F}, ByteCase{0x9F, 0x59}, ByteCase{0x83, 0x9F} /* ƒ */));

TEST(CodePage, CharactersCommonToBothPagesSurviveTheRoundTrip) {
    // The scan starts at 0x20 because the control range maps many-to-one and cannot round-trip.
    for (int c = 0x20; c < 0x100; ++c) {
        const auto dos = static_cast<unsigned char>(c);
        const unsigned char ansi = DosToAnsi(dos);
        // Only the look-alike replacements lose information.
        if (ansi == 0xA6 || ansi == '+' || ansi == '-' || ansi == 'i' || ansi == '_' ||
            ansi == 0xAF || ansi == '=') {
            continue;
        }
        EXPECT_EQ(AnsiToDos(ansi), dos) << "byte " << c;
    }
}

TEST(CodePage, ConvertsWholeStrings) {
    // The hex escape before "e" is written out as \x65 so that \xE1 does not swallow the letter.
    // The length 10 takes the string exactly as written.
    EXPECT_EQ(DosToAnsi(std::string("\xC9\xCD\xBB Gr\x94\xE1\x65\x01", 10)),
              "+-+ Gr\xF6\xDF"
              "e ");
    EXPECT_EQ(AnsiToDos("\xDF"
                        "errlink"),
              "\xE1"
              "errlink");
}

TEST(CodePage, Utf8RoundTrip) {
    const std::string ansi =
        "Stra\xDF"
        "e \x80 \x84quote\x93 \x81";
    // A byte without a mapped character, 0x81 here, becomes the two-byte UTF-8 form of the same
    // code point and converts back unchanged.
    EXPECT_EQ(Utf8FromAnsi(ansi), "Straße € „quote“ \xC2\x81");
    EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(ansi)), ansi);
}

TEST(CodePage, Utf8WithoutAnAnsiCharacterBecomesQuestionMark) {
    EXPECT_EQ(AnsiFromUtf8("a\xE2\x86\x92"
                           "b"),
              "a?b");  // →
    EXPECT_EQ(AnsiFromUtf8("x\xF0\x9F\x8E\xAE"
                           "y"),
              "x?y");                                            // 🎮
    EXPECT_EQ(AnsiFromUtf8(std::string("bad\xC3", 4)), "bad?");  // cut sequence
    EXPECT_EQ(AnsiFromUtf8("\xFF"
                           "z"),
              "?z");  // not UTF-8
}

}  // namespace
}  // namespace qvl
