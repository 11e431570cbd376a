/*
 * Validates a destination folder chosen by the user. A missing folder is made after asking, and
 * its free space is then measured through the injected probe.
 */
#include "setup/destinationcheck.h"

#include <filesystem>

#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/folders.h"

namespace qvl {

bool ForceFolders(const std::string& path) {
    try {
        MakeFolders(WithTrailingSlash(path), 0755);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

DestinationCheck CheckDestination(std::string path, const std::string& current,
                                  SetupPrompter& prompter, const SetupTexts& texts,
                                  const FreeSpaceProbe& probe) {
    // The result starts as refused, with the current folder and a free space of 0; every early
    // return hands it back unchanged.
    DestinationCheck result{false, current, 0};
    if (!path.empty()) {
        path = WithTrailingSlash(std::move(path));
        std::error_code error;
        // With the error_code form, a path that cannot be examined is treated as missing and
        // offered for creation.
        if (!std::filesystem::is_directory(path, error)) {
            if (!prompter.AskYesNo(path + texts.doesNotExist)) {
                return result;
            }
            if (!ForceFolders(path)) {
                prompter.ShowError(texts.errorCreating + path);
                return result;
            }
        }
    }
    // An empty field is measured as ".", and an accepted result then carries an empty folder.
    const std::optional<std::uint64_t> free = probe(path.empty() ? std::string(".") : path);
    result.freeSpace = free ? static_cast<std::int64_t>(*free) : -1;
    // kMinimumFreeSpace is 10485760 bytes (10 MiB), so 5 MiB free is refused. An unmeasured -1 is
    // refused as well.
    if (result.freeSpace < kMinimumFreeSpace) {
        prompter.ShowError(texts.notEnoughSpace + path);
        return result;
    }
    result.accepted = true;
    result.folder = path;
    return result;
}

}  // namespace qvl
