#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvl {

// Bytes free for this user on the file system that holds the path, or that
// would hold it: a path that does not exist yet is measured at its nearest
// existing parent. Nothing when even that cannot be measured.
std::optional<std::uint64_t> FreeDiskSpace(const std::string& path);

}  // namespace qvl
