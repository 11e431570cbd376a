// Path helpers. Folders are held with a trailing "/" and paths are built by
// joining a folder and a name. Names that come from modules, archives, scripts
// and logs may use "\" between folders; they are normalised to "/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvl {

std::string WithTrailingSlash(std::string folder);
std::string NormaliseSeparators(std::string_view name);
// The folder followed by the name, with exactly one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

// The name as it is spelt on disk inside the folder: the exact name when it
// exists, else the first entry whose name matches with the letters a to z
// compared without regard to case. Nothing when no entry matches.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

}  // namespace qvl
