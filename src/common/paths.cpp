/*
 * Builds paths as strings: JoinPath puts one slash between a folder and a name, and FindFileNoCase
 * tries the exact name before it scans the folder for an entry that matches with the letters a to
 * z folded.
 */
#include "common/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/casefold.h"

namespace qvl {

std::string WithTrailingSlash(std::string folder) {
    // An empty folder becomes "/", so JoinPath returns the bare name for an empty folder instead
    // of calling this.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string NormaliseSeparators(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    // Leading slashes are dropped so that "a/" and "/b" join as "a/b".
    while (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
    }
    return WithTrailingSlash(std::string(folder)) + std::string(name);
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
    std::error_code error;
    const std::string exact(name);
    // A name with a folder part is refused, so only entries directly inside the folder are looked
    // up.
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    if (std::filesystem::exists(JoinPath(folder, exact), error)) {
        return exact;
    }
    // An empty folder means the current one, and a listing error ends the scan with nothing found.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (EqualsFoldAZ(candidate, name)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace qvl
