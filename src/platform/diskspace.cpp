/*
 * Measures the free space of the path's file system with statvfs, after walking up to the nearest
 * existing parent.
 */
#include "platform/diskspace.h"

#include <sys/statvfs.h>

#include <filesystem>

namespace qvl {

std::optional<std::uint64_t> FreeDiskSpace(const std::string& path) {
    std::filesystem::path probe = std::filesystem::absolute(path.empty() ? "." : path);
    std::error_code error;
    // The root has no relative path, so the walk ends there at the latest.
    while (!std::filesystem::exists(probe, error) && probe.has_relative_path()) {
        probe = probe.parent_path();
    }
    struct statvfs info {};
    if (::statvfs(probe.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace qvl
