#pragma once

#include <cstdint>
#include <string_view>

namespace qvl {

// Reads a number the way modules write numbers: leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits. Reading stops at the
// first other character; text without digits gives 0. Values beyond the
// 32-bit range saturate.
std::int32_t ReadNumber(std::string_view text);

// Reads text that is nothing but hexadecimal digits (either case), as fixed
// fields of files hold them; false for anything else, empty text included.
bool ReadHexDigits(std::string_view text, std::uint32_t& value);

}  // namespace qvl
