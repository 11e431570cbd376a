#include "platform/deletetree.h"

#include <filesystem>
#include <vector>

namespace qvl {
namespace fs = std::filesystem;

void DeleteTree(const std::string& folderPath) {
    // Without its trailing "/", so that a link to a folder is seen as a link.
    std::string folder = folderPath;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (error || !fs::is_directory(status)) {
        return;
    }
    std::vector<fs::directory_entry> items;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        items.push_back(*it);
    }
    for (const fs::directory_entry& item : items) {
        if (item.is_directory(error) && !item.is_symlink(error)) {
            fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, error);
            DeleteTree(item.path().string());
        }
        fs::remove(item.path(), error);
    }
}

void RemoveTree(const std::string& folder) {
    DeleteTree(folder);
    std::error_code error;
    fs::remove(folder, error);
}

}  // namespace qvl
