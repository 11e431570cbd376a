#include "viewer/textout/htmltext.h"

namespace qvl {

void ReplaceText(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) {
        return;
    }
    // Starting over at the beginning finds what a replacement joined with the
    // text before it; nothing earlier than that can match, so the search
    // resumes just far enough back to see such a joined occurrence.
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(search, from)) != std::string::npos;) {
        text.replace(at, search.size(), replacement);
        from = at >= search.size() - 1 ? at - (search.size() - 1) : 0;
    }
}

std::string HtmlText(std::string_view line) {
    // Windows-1252 bytes, in the order they are replaced.
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {" ", "\xA0"},      {"\xE4", "&auml;"}, {"\xC4", "&Auml;"}, {"\xF6", "&ouml;"},
        {"\xD6", "&Ouml;"}, {"\xFC", "&uuml;"}, {"\xDC", "&Uuml;"}, {"\xDF", "&szlig;"},
        {"\"", "&quot;"},   {"<", "&lt;"},      {">", "&gt;"},      {"'", "&acute;"},
    };
    std::string text(line);
    for (const auto& [search, replacement] : kEntities) {
        ReplaceText(text, search, replacement);
    }
    return text;
}

std::string HtmlLine(std::string_view line) {
    return HtmlText(line) + "<BR>";
}

}  // namespace qvl
