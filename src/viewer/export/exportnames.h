// The names the HTML export gives its files and links. Texts are
// Windows-1252 bytes, as the viewer shows them.
#pragma once

#include <string>
#include <string_view>

#include "viewer/database/section.h"

namespace qvl {

// Characters below 33 and "$%&:=?@" as "%" and two upper-case hex digits;
// everything else, bytes above 127 included, stays.
std::string UrlEncode(std::string_view text);

// The text UrlEncode was given; "%" not followed by two hex digits stays.
std::string UrlDecode(std::string_view text);

// The data file's name without ".dat" of a text entry: module + "_" + link,
// made lower case and freed of the characters a web path cannot hold.
std::string TextBaseName(std::string_view module, std::string_view link);

// The ZIP file's name without ".zip" of an archive entry of the system.
std::string ArchiveBaseName(std::string_view system, std::string_view link, std::string_view module,
                            bool html);

// The folder name of a system's export in one cheat language: its name with
// "_eng" or "_ger", lower case, without "/", "\" and control characters, so
// that it always names one folder inside the export folder.
std::string SystemSuffix(std::string_view systemName, CheatLanguage cheatlng);

// The letter a game is listed under: its first character with A to Z made
// lower case, or "0" for digits, blanks and the punctuation before "`".
std::string IndexLetter(std::string_view gameName);

}  // namespace qvl
