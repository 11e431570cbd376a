/*
 * Copies the text and maps each byte. Folding takes eight bytes per step through FoldAZWord, using
 * memcpy so the string needs no alignment, then handles the last one to seven bytes one at a time.
 */
#include "common/casefold.h"

#include <algorithm>
#include <cstring>

namespace qvl {

void FoldAZInPlace(std::string& text) {
    char* data = text.data();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        word = FoldAZWord(word);
        std::memcpy(data + i, &word, 8);
    }
    for (; i < text.size(); ++i) {
        data[i] = FoldAZ(data[i]);
    }
}

std::string FoldAZ(std::string_view text) {
    std::string out(text);
    FoldAZInPlace(out);
    return out;
}

std::string LowerAZ(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return LowerAZ(c); });
    return out;
}

}  // namespace qvl
