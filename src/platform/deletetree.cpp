/*
 * Empties a folder tree depth first with the error_code overloads of std::filesystem. No step
 * throws, and a failure only leaves that item behind. RemoveTree then also removes the top folder.
 */
#include "platform/deletetree.h"

#include <filesystem>
#include <vector>

namespace qvl {
namespace fs = std::filesystem;

namespace {

// The path without its trailing "/", so that a link to a folder is seen, and
// removed, as a link.
std::string WithoutTrailingSlash(std::string path) {
    // Stops at length one so that "/" stays "/"; "a/b//" becomes "a/b".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

void DeleteTree(const std::string& folderPath) {
    const std::string folder = WithoutTrailingSlash(folderPath);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    // symlink_status does not follow links, so a link to a folder, or anything that is not a
    // folder, is left alone here.
    if (error || !fs::is_directory(status)) {
        return;
    }
    // All entries are collected first, so deleting them does not disturb the iteration.
    std::vector<fs::directory_entry> items;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        items.push_back(*it);
    }
    for (const fs::directory_entry& item : items) {
        if (item.is_directory(error) && !item.is_symlink(error)) {
            // Adding owner read, write and execute lets the recursive call list and empty a
            // read-only folder; fs::remove below then deletes the emptied folder.
            fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, error);
            DeleteTree(item.path().string());
        }
        fs::remove(item.path(), error);
    }
}

void RemoveTree(const std::string& folder) {
    DeleteTree(folder);
    std::error_code error;
    fs::remove(WithoutTrailingSlash(folder), error);
}

}  // namespace qvl
