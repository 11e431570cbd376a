/*
 * Checks that FoldAZ uppercases and LowerAZ lowercases only the ASCII letters, leaving every other
 * byte value alone, and that EqualsFoldAZ and StartsWithFoldAZ ignore case only for those letters.
 */
#include "common/casefold.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

TEST(CaseFold, FoldsAndLowersOnlyTheLettersAToZ) {
    // Every byte value, in runs long enough for the word-wise path and its tail.
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const struct {
        std::string changed;
        char from;
        int shift;
    } cases[] = {{FoldAZ(all), 'a', -32}, {LowerAZ(all), 'A', 32}};
    for (const auto& c : cases) {
        for (int b = 0; b < 256; ++b) {
            const bool letter = b >= c.from && b < c.from + 26;
            EXPECT_EQ(c.changed[b], static_cast<char>(letter ? b + c.shift : b)) << "byte " << b;
        }
    }
    // The literal is split so each hex escape ends before the following letter, which a hex escape
    // would otherwise absorb.
    EXPECT_EQ(FoldAZ("Stra\xDF"
                     "e \xE4pfel"),
              "STRA\xDF"
              "E \xE4PFEL");
    EXPECT_TRUE(EqualsFoldAZ("Doom II", "DOOM ii"));
    EXPECT_FALSE(EqualsFoldAZ("\xE4", "\xC4"));
    EXPECT_FALSE(EqualsFoldAZ("Doom", "Doom "));
    EXPECT_TRUE(StartsWithFoldAZ("SITE/Index.html", "site/"));
    // An empty prefix matches any string.
    EXPECT_TRUE(StartsWithFoldAZ("site", ""));
    EXPECT_FALSE(StartsWithFoldAZ("sit", "site"));
    EXPECT_FALSE(StartsWithFoldAZ("\xC4rger", "\xE4"));
}

}  // namespace
}  // namespace qvl
