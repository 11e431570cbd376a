// Text lines for HTML pages. Lines are Windows-1252 bytes and stay so; the
// pages declare no character set.
#pragma once

#include <string>
#include <string_view>

namespace qvl {

// Replaces every occurrence of `search`, starting again at the beginning of
// the text after each replacement. The replacement must not contain the
// search text.
void ReplaceText(std::string& text, std::string_view search, std::string_view replacement);

// Blanks become no-break spaces (0xA0); umlauts, "ß", quotes, angle brackets
// and apostrophes become entities (the apostrophe the acute accent's).
std::string HtmlText(std::string_view line);

// HtmlText followed by "<BR>".
std::string HtmlLine(std::string_view line);

}  // namespace qvl
