// Case folding of the letters a to z only, as module directories and most
// user texts compare: every other byte must match exactly.
#pragma once

#include <string>
#include <string_view>

namespace qvl {

constexpr char FoldAZ(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string FoldAZ(std::string_view text);
bool EqualsFoldAZ(std::string_view a, std::string_view b);

}  // namespace qvl
