/*
 * Checks and rewrites names taken from a request. IsControl marks bytes below 32 and DEL, and
 * HasControlCharacter, IsPlainFileName and Printable build on it. UrlPath keeps what std::isalnum
 * accepts and "-._~/" as they are, and percent-encodes every other byte.
 */
#include "net/remotename.h"

#include <algorithm>
#include <cctype>

namespace qvl::net {
namespace {

bool IsControl(char c) {
    // The cast to unsigned char keeps bytes above 127, such as those of UTF-8 text, from turning
    // negative and being taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

bool NeedsNoEncoding(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsControl);
}

bool IsPlainFileName(std::string_view name) {
    // Any "..", even inside a name such as "a..b", is refused, not only the name "..".
    return !name.empty() && name != "." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos && !HasControlCharacter(name);
}

bool IsSha256Text(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

std::string UrlPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (const char c : path) {
        if (NeedsNoEncoding(c)) {
            url += c;
        } else {
            // Each other byte becomes "%" plus two upper-case hex digits: a space (32) gives
            // "%20", and byte 0xC3 gives "%C3".
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

std::string Printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsControl, '?');
    return shown;
}

}  // namespace qvl::net
