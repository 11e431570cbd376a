// Checks of folders the user types or picks (temporary, destination and
// download folders).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "viewer/database/language.h"
#include "viewer/preferences/prompter.h"

namespace qvl {

// A folder must have this much free space to be accepted.
inline constexpr std::uint64_t kMinFreeSpace = 10 * 1024 * 1024;

// Bytes free on the file system that holds a path; nothing when unknown.
using FreeSpaceSource = std::function<std::optional<std::uint64_t>(const std::string&)>;

// Accepts a folder for use: adds the trailing "/", offers to create a missing
// folder (language string 1176; 1177 when that fails), and refuses a file
// system with less than 10 MiB free (1178). On refusal the caller keeps its
// previous value. An empty path stands for the current folder.
bool CheckDir(std::string& path, Prompter& prompter, const Language& language,
              const FreeSpaceSource& freeSpace);

// Creates every missing level of the path, relative to the current folder
// unless it is absolute. False when a level cannot be made or is a file.
bool MakeDirPath(const std::string& path);

}  // namespace qvl
