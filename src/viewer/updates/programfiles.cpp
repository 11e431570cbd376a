/*
 * Decides whether an update archive entry may be written into the program directory. It checks, in
 * turn, the path, the file name against the installation's programs, and the execute bits of the
 * file it would replace.
 */
#include "viewer/updates/programfiles.h"

#include <sys/stat.h>

#include <array>

#include "common/casefold.h"
#include "common/paths.h"
#include "rar/targetfolder.h"

namespace qvl {
namespace {

constexpr std::array<std::string_view, 3> kProgramNames = {"qvl98", "qvlsetup", "qvmtool"};

bool IsProgramName(std::string_view name) {
    for (const std::string_view program : kProgramNames) {
        // Only the last path part is compared, regardless of letter case, so "data/QVL98" is
        // refused too.
        if (EqualsFoldAZ(name, program)) {
            return true;
        }
    }
    return false;
}

bool IsExecutable(const std::string& path) {
    struct stat info {};
    // lstat judges a symbolic link itself, not its target. A missing file counts as not
    // executable.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

}  // namespace

std::optional<std::string> ProgramFileRefusal(const std::string& programDir,
                                              const std::string& storedName) {
    const auto parts = SafePathParts(storedName);
    if (!parts) {
        return "the update must not write outside the program directory: " + storedName;
    }
    if (IsProgramName(parts->back())) {
        return "the update must not replace the program " + storedName;
    }
    std::string path = programDir;
    for (const std::string& part : *parts) {
        path = JoinPath(path, part);
    }
    if (IsExecutable(path)) {
        return "the update must not replace the executable file " + storedName;
    }
    return std::nullopt;
}

}  // namespace qvl
