#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvl {

// The path of a name ("/" or "\" between folders) below the folder, when the
// name cannot lead out of it: nothing for an absolute name, a drive letter, an
// empty, "." or ".." part, or a folder on the way that is a link.
std::optional<std::string> PathInside(const std::string& folder, std::string_view name);

// Whether the path is a regular file itself, not a link to one.
bool IsPlainFile(const std::string& path);

// Whether the path is a folder itself, not a link to one.
bool IsRealFolder(const std::string& path);

}  // namespace qvl
