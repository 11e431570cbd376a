#include "common/casefold.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

TEST(CaseFold, FoldsOnlyTheLettersAToZ) {
    // Every byte value, in runs long enough for the word-wise path and its tail.
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::string folded = FoldAZ(all);
    for (int c = 0; c < 256; ++c) {
        const char expected =
            c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
        EXPECT_EQ(folded[c], expected) << "byte " << c;
    }
    EXPECT_EQ(FoldAZ("Stra\xDF"
                     "e \xE4pfel"),
              "STRA\xDF"
              "E \xE4PFEL");
    EXPECT_TRUE(EqualsFoldAZ("Doom II", "DOOM ii"));
    EXPECT_FALSE(EqualsFoldAZ("\xE4", "\xC4"));
    EXPECT_FALSE(EqualsFoldAZ("Doom", "Doom "));
    EXPECT_TRUE(StartsWithFoldAZ("SITE/Index.html", "site/"));
    EXPECT_TRUE(StartsWithFoldAZ("site", ""));
    EXPECT_FALSE(StartsWithFoldAZ("sit", "site"));
    EXPECT_FALSE(StartsWithFoldAZ("\xC4rger", "\xE4"));
}

}  // namespace
}  // namespace qvl
