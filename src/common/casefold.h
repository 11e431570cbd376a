// Case folding of the letters a to z only, as module directories and most
// user texts compare: every other byte must match exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvl {

constexpr char FoldAZ(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Names this system makes for files and folders are lower case.
constexpr char LowerAZ(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LowerAZ(std::string_view text);

// Folds the eight bytes of a word at once.
constexpr std::uint64_t FoldAZWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = kOnes * 0x80;
    const std::uint64_t low7 = word & ~kHighBits;
    const std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');      // high bit set from 'a' up
    const std::uint64_t pastZ = low7 + kOnes * (0x80 - 'z' - 1);  // ... and past 'z'
    return word ^ ((fromA & ~pastZ & ~word & kHighBits) >> 2);
}

void FoldAZInPlace(std::string& text);
std::string FoldAZ(std::string_view text);

// Inline: directory scans compare every record's name this way.
inline bool EqualsFoldAZ(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAZ(x) == FoldAZ(y);
           });
}

inline bool StartsWithFoldAZ(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsFoldAZ(text.substr(0, prefix.size()), prefix);
}

}  // namespace qvl
