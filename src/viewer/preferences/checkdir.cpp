/*
 * Accepts a folder for use in three steps: it adds the trailing slash, asks before creating a
 * missing folder through MakeDirPath, and requires kMinFreeSpace from the free-space source. Each
 * refusal is shown through the prompter, using a language string formatted around the path.
 */
#include "viewer/preferences/checkdir.h"

#include <filesystem>

#include "common/codepage.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/folders.h"

namespace qvl {
namespace {

// A filesystem error counts as "not a directory", so an unreadable path leads to the create prompt
// instead of throwing.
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
    // An empty path is measured at "."; a source that returns nothing refuses the folder, just as
    // low space does.
    const std::optional<std::uint64_t> free = freeSpace(path.empty() ? "." : path);
    if (!free || *free < kMinFreeSpace) {
        prompter.ShowError(language.LangFormat(1178, shown));
        return false;
    }
    return true;
}

bool MakeDirPath(const std::string& path) {
    try {
        MakeFolders(path, 0777);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace qvl
