#include "viewer/preferences/checkdir.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/codepage.h"
#include "common/paths.h"

namespace qvl {
namespace {

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

bool CheckDir(std::string& path, Prompter& prompter, const Language& language,
              const FreeSpaceSource& freeSpace) {
    if (!path.empty()) {
        path = WithTrailingSlash(path);
    }
    // Messages are Windows-1252 like the language texts around the path.
    const std::string shown = AnsiFromUtf8(path);
    if (!path.empty() && !IsDirectory(path)) {
        if (!prompter.AskYesNo(language.LangFormat(1176, shown))) {
            return false;
        }
        if (!MakeDirPath(path)) {
            prompter.ShowError(language.LangFormat(1177, shown));
            return false;
        }
    }
    const std::optional<std::uint64_t> free = freeSpace(path.empty() ? "." : path);
    if (!free || *free < kMinFreeSpace) {
        prompter.ShowError(language.LangFormat(1178, shown));
        return false;
    }
    return true;
}

bool MakeDirPath(std::string path) {
    path = WithTrailingSlash(std::move(path));
    std::string prefix = path.front() == '/' ? "" : ".";
    std::string_view rest(path);
    if (rest.front() == '/') {
        rest.remove_prefix(1);
    }
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
        if (name.empty()) {
            continue;  // a doubled "/"
        }
        prefix += '/';
        prefix += name;
        // A level that exists counts only when it is a folder.
        if (::mkdir(prefix.c_str(), 0777) != 0 && (errno != EEXIST || !IsDirectory(prefix))) {
            return false;
        }
    }
    return true;
}

}  // namespace qvl
