#include "common/casefold.h"

#include <algorithm>

namespace qvl {

std::string FoldAZ(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = FoldAZ(c);
    }
    return out;
}

bool EqualsFoldAZ(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAZ(x) == FoldAZ(y); });
}

}  // namespace qvl
