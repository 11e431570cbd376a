/*
 * Maps stored names to paths under a folder without passing through links, and uses lstat to tell
 * real files and folders from links.
 */
#include "setup/confinedpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/paths.h"
#include "rar/targetfolder.h"

namespace qvl {

std::optional<std::string> PathInside(const std::string& folder, std::string_view name) {
    const std::optional<PathParts> parts = SafePathParts(name);
    if (!parts || parts->empty()) {
        return std::nullopt;
    }
    std::string path = WithTrailingSlash(folder);
    for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
        path += (*parts)[i];
        // Only folders that already exist are checked, and an existing link or non-folder refuses
        // the name. For "a/b/c", dest/a and dest/a/b are tested, but c is not.
        if (::access(path.c_str(), F_OK) == 0 && !IsRealFolder(path)) {
            return std::nullopt;
        }
        path += '/';
    }
    // The last part is returned unchecked; callers test it themselves, for example with
    // IsPlainFile.
    return path + parts->back();
}

bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsRealFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace qvl
