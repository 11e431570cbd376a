// The compressed Unicode names of RAR 4, built here byte by byte from the
// format's description, so that a mistake shared by our decoder and our
// encoder cannot hide.
#include "rar/rarunicodename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvl {
namespace {

using namespace std::string_literals;

TEST(RarUnicodeName, DecodesEachCodeOfTheCompressedForm) {
    const struct {
        const char* what;
        std::string oem;
        std::string encoded;
        std::string name;  // UTF-8
    } cases[] = {
        // High byte 0x30; flags 01 01 01 00: three characters under it, one
        // with high byte zero.
        {"shared high byte", "___a", "\x30\x54\xb2\xfc\xe0\x61"s,
         "ゲーム"
         "a"},
        // Flags 10 00 ..: "攻" (0x653B) in two bytes, then "x".
        {"two bytes, low first", "_x", "\x30\x80\x3b\x65\x78"s, "攻x"},
        // Flags 11: a run of 1 + 2 copied from the OEM form.
        {"run copied", "abc", "\x00\xc0\x01"s, "abc"},
        // Flags 11: a run of 0 + 2 with correction 0x10, under high byte 0x04:
        // "PQ" (0x50, 0x51) become 0x0460, 0x0461.
        {"run with correction", "PQ", "\x04\xc0\x80\x10"s, "\u0460\u0461"},
        // A run longer than the OEM form stops at its end.
        {"run past the OEM form", "ab", "\x00\xc0\x05"s, "ab"},
        // Flags 10 10: a surrogate pair, U+1F3AE.
        {"surrogate pair", "__", "\x00\xa0\x3c\xd8\xae\xdf"s, "\U0001F3AE"},
        {"lone surrogate", "_", "\x00\x80\x3c\xd8"s, "\xEF\xBF\xBD"},
        // Flags 00 00: "a", then the zero character ends the name.
        {"zero character", "a_", "\x00\x00\x61\x00"s, "a"},
        // The form ends inside a two-byte character: what came before stays.
        {"cut inside a character", "a_", "\x00\x20\x61\x3b"s, "a"},
        {"no compressed form", "plain", "", "plain"},
        {"a form that gives nothing", "plain", "\x30"s, "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeRarUnicodeName(c.oem, c.encoded), c.name) << c.what;
    }
}

TEST(RarUnicodeName, EncodedNamesDecodeToThemselves) {
    for (const std::string& name :
         std::vector<std::string>{"ゲーム\\攻略メモ.txt", "readme_日本語_version2.txt",
                                  "L\xC3\xB6sung", "\U0001F3AE game", "Ωmega кот 猫",
                                  std::string(300, 'a') + "é" + std::string(200, 'b')}) {
        const auto field = EncodeRarUnicodeName(name);
        ASSERT_TRUE(field) << name;
        const std::size_t zero = field->find('\0');
        ASSERT_NE(zero, std::string::npos) << name;
        EXPECT_EQ(DecodeRarUnicodeName(field->substr(0, zero), field->substr(zero + 1)), name);
    }
    EXPECT_FALSE(EncodeRarUnicodeName("plain.txt"));
    EXPECT_FALSE(EncodeRarUnicodeName("\xFF\xFE not UTF-8"));
    EXPECT_FALSE(EncodeRarUnicodeName("\xED\xA0\x80 a surrogate"));
}

}  // namespace
}  // namespace qvl
