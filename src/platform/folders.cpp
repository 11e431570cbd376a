#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/ioerror.h"
#include "common/paths.h"

namespace qvl {
namespace {

// XDG variables count only when they hold an absolute path.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeDir() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) {
        return WithTrailingSlash(home);
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        return WithTrailingSlash(found->pw_dir);
    }
    throw IoError("Cannot find the home folder of this user");
}

std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const std::string value = AbsoluteEnv(variable);
    return value.empty() ? HomeDir() + fallbackUnderHome : WithTrailingSlash(value);
}

void RefuseUnsafeTemp(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        throw IoError("Cannot use the temporary folder " + folder + ": " + std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        throw IoError("The temporary folder " + folder + " is a symbolic link; refusing to use it");
    }
    if (!S_ISDIR(info.st_mode)) {
        throw IoError("The temporary folder " + folder + " is not a folder");
    }
    if (info.st_uid != ::getuid()) {
        throw IoError("The temporary folder " + folder +
                      " belongs to another user; refusing to use it");
    }
    // Our own folder with loose permissions is tightened, not refused.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        throw IoError("Cannot make the temporary folder " + folder +
                      " private: " + std::strerror(errno));
    }
}

}  // namespace

std::string ConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", ".config/");
}

std::string DataHome() {
    return XdgFolder("XDG_DATA_HOME", ".local/share/");
}

std::string RegistryDir() {
    return ConfigHome() + "quorvel98/";
}

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw IoError("Cannot find the program's folder: " + error.message());
    }
    return WithTrailingSlash(self.parent_path().string());
}

std::string ModuleDir(const std::string& programDir) {
    return JoinPath(programDir, "modules/");
}

std::string WindowsDir() {
    return DataHome() + "quorvel98/";
}

std::string WinTempDirName() {
    const std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    return runtime.empty() ? "/tmp/quorvel98-" + std::to_string(::getuid()) + "/"
                           : WithTrailingSlash(runtime) + "quorvel98/";
}

std::string WinTempDir() {
    std::string folder = WinTempDirName();
    folder.pop_back();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw IoError("Cannot create the temporary folder " + folder + ": " + std::strerror(errno));
    }
    RefuseUnsafeTemp(folder);
    return folder + "/";
}

void MakeFolders(const std::string& folder, unsigned mode) {
    std::string path;
    for (const auto& part : std::filesystem::path(folder)) {
        path = (std::filesystem::path(path) / part).string();
        if (part == "/" || ::mkdir(path.c_str(), mode) == 0) {
            continue;
        }
        const int error = errno;
        std::error_code ignored;
        if (error == EEXIST && std::filesystem::is_directory(path, ignored)) {
            continue;
        }
        throw IoError("Cannot create the folder " + path + ": " + std::strerror(error));
    }
}

}  // namespace qvl
