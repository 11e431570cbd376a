/*
 * Parses integers in two ways: decimal or '$'-prefixed hexadecimal leniently, stopping at the
 * first non-digit, and bare hex digits strictly.
 */
#include "common/number.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace qvl {
namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    // A digit at or above the base is refused: in base 10, 'a' gives 10 and so -1.
    return v < base ? v : -1;
}

}  // namespace

std::int32_t ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) {
            break;
        }
        // Capping at 2^31 stops overflow on long input and lets "-$80000000" reach the int32
        // minimum, while "99999999999" clamps to 2147483647 below. Text without digits gives 0.
        value = std::min(value * base + digit, kLimit);
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

bool ReadHexDigits(std::string_view text, std::uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    // The whole text must be hex digits, so empty text, a sign, a "0x" prefix or an out-of-range
    // value all fail.
    return error == std::errc() && stop == end;
}

}  // namespace qvl
