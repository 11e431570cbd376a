/*
 * Derives the HTML export's file, folder and link names from entry and system names. The base
 * names join their parts, lower A to Z, then pass kUmlauts and a per-function rule table through
 * ReplaceAll, so each pair rewrites the result of the pairs before it. UrlEncode and UrlDecode
 * escape and unescape single bytes as percent codes.
 */
#include "viewer/export/exportnames.h"

#include <utility>

#include "common/casefold.h"
#include "common/number.h"
#include "viewer/textout/htmltext.h"

namespace qvl {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// Umlauts and sharp s of Windows-1252.
constexpr Replacement kUmlauts[] = {
    {"\xF6", "oe"},
    {"\xFC", "ue"},
    {"\xE4", "ae"},
    {"\xDF", "ss"},
};

template <std::size_t N>
void ReplaceAll(std::string& text, const Replacement (&replacements)[N]) {
    for (const auto& [search, replacement] : replacements) {
        ReplaceText(text, search, replacement);
    }
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kReserved = "$%&:=?@";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Example: a blank (32) becomes "%20", since 32 >> 4 = 2 and 32 & 15 = 0; "&" (38) becomes
        // "%26".
        if (code < 33 || kReserved.find(c) != std::string_view::npos) {
            encoded += '%';
            encoded += kHex[code >> 4];
            encoded += kHex[code & 15];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = 0;
        // Three characters must remain and ReadHexDigits must accept the two after "%": "%26"
        // gives "&", while a trailing "%2" stays as it is.
        if (text[i] == '%' && i + 2 < text.size() && ReadHexDigits(text.substr(i + 1, 2), code)) {
            decoded += static_cast<char>(code);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string TextBaseName(std::string_view module, std::string_view link) {
    static constexpr Replacement kRules[] = {
        {".", ""}, {":", ";"}, {"*", ""}, {"&", "n"}, {"?", ""}, {" ", "_"}, {"\\", ""}, {"/", ""},
    };
    // Example: module "Snes" and link "Mario Kart.txt" give "snes_mario kart.txt", then
    // "snes_mario_karttxt" once "." is dropped and the blank becomes "_".
    std::string name = LowerAZ(std::string(module) + "_" + std::string(link));
    ReplaceAll(name, kUmlauts);
    ReplaceAll(name, kRules);
    return name;
}

std::string ArchiveBaseName(std::string_view system, std::string_view link, std::string_view module,
                            bool html) {
    static constexpr Replacement kRules[] = {
        {"*", ""}, {"?", ""}, {".", ""}, {":", ";"}, {" ", "_"}, {"\\", ""}, {"/", ""},
    };
    // The parts are joined by blanks that the rules turn into "_": "N64", "Zelda" and "mod" with
    // html give "n64_zelda_mod_html", whose "_html" IndexIcon looks for before ".zip".
    std::string name = LowerAZ(std::string(system) + " " + std::string(link) + " " +
                               std::string(module) + (html ? "_html" : ""));
    ReplaceAll(name, kUmlauts);
    ReplaceAll(name, kRules);
    return name;
}

std::string SystemSuffix(std::string_view systemName, CheatLanguage cheatlng) {
    const std::string formed =
        LowerAZ(std::string(systemName) + (cheatlng == CheatLanguage::German ? "_Ger" : "_Eng"));
    std::string suffix;
    // Bytes below 32, 127, "/" and backslash are dropped; "Snes" in English gives "snes_eng".
    for (const char c : formed) {
        if (static_cast<unsigned char>(c) >= 32 && c != '/' && c != '\\' && c != 127) {
            suffix += c;
        }
    }
    return suffix;
}

std::string IndexLetter(std::string_view gameName) {
    if (gameName.empty()) {
        return "0";
    }
    const char letter = LowerAZ(gameName.front());
    // Only A to Z are lowered, so "B" gives "b" while "3" (51) and anything else below 96 give
    // "0"; bytes above 127 stay as they are.
    return static_cast<unsigned char>(letter) < 96 ? "0" : std::string(1, letter);
}

}  // namespace qvl
