// A text of the entry view as print and save put it out: a heading with the
// game and the entry, the lines, and a closing line naming the database.
#pragma once

#include <string>
#include <vector>

namespace qvl {

// The credits text of the closing lines and the maker's web site.
inline constexpr const char* kCreditsText = "www.quorvel.example";
inline constexpr const char* kMakerSite = "http://www.quorvel.example/";

// Texts are Windows-1252 bytes.
struct TextDocument {
    std::string title;               // game name, " [", TAB CAPTION, "]"
    std::vector<std::string> lines;  // the shown text
    bool fixedFont = true;           // fixed-font text; else proportional
    std::string systemName;          // the current system
    std::string shortIssue;          // the system's "ShortE" or "ShortG"
};

// The title: the game's name and the tab's caption in upper case.
std::string DocumentTitle(const std::string& gameName, const std::string& tabCaption);

}  // namespace qvl
