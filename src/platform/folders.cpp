/*
 * Works out the per-user folders from the XDG variables, HOME or the password database, each with
 * a trailing slash. The temporary folder is made, then checked with lstat for its type, owner and
 * permissions before it is handed out. MakeFolders builds a path one level at a time.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    // HOME is used when it is absolute; otherwise the password entry of the real user id is read,
    // and IoError follows when neither gives a folder.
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
    // Example: with XDG_CONFIG_HOME unset and HOME "/home/u", ConfigHome gives "/home/u/" +
    // ".config/".
    return value.empty() ? HomeDir() + fallbackUnderHome : WithTrailingSlash(value);
}

void RefuseUnsafeTemp(const std::string& folder) {
    struct stat info {};
    // lstat, not stat, so that a symbolic link is seen as a link and refused rather than followed.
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

// The value of XDG_DESKTOP_DIR in user-dirs.dirs, with "$HOME" expanded; the
// file is a shell fragment, but only this one form of it is ever written.
std::string UserDirsDesktop() {
    std::ifstream in(ConfigHome() + "user-dirs.dirs");
    const std::string key = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            // "$HOME/Desktop" becomes HomeDir() + "Desktop". Six characters drop "$HOME/", since
            // HomeDir() already ends in a slash; a bare "$HOME" drops only five.
            value = HomeDir() + value.substr(std::min<std::size_t>(value.size(), 6));
        }
        // A relative or empty value is skipped, and a later matching line may still give the
        // folder.
        if (!value.empty() && value[0] == '/') {
            return WithTrailingSlash(value);
        }
    }
    return {};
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

std::string DesktopDir() {
    const std::string configured = UserDirsDesktop();
    return configured.empty() ? HomeDir() + "Desktop/" : configured;
}

std::string ApplicationsDir() {
    return DataHome() + "applications/";
}

std::string DesktopDirectoriesDir() {
    return DataHome() + "desktop-directories/";
}

std::string MergedMenusDir() {
    return ConfigHome() + "menus/applications-merged/";
}

std::string ProgramFilesDir() {
    // Decided by the effective user id.
    return ::geteuid() == 0 ? std::string("/opt/") : HomeDir() + ".local/opt/";
}

std::string WinTempDirName() {
    const std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    return runtime.empty() ? "/tmp/quorvel98-" + std::to_string(::getuid()) + "/"
                           : WithTrailingSlash(runtime) + "quorvel98/";
}

std::string WinTempDir() {
    std::string folder = WinTempDirName();
    // The trailing slash is dropped before mkdir and lstat, because with it lstat would resolve a
    // symbolic link to a folder and the link check could not see the link.
    folder.pop_back();
    // An entry that already exists is accepted here and then judged by RefuseUnsafeTemp.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw IoError("Cannot create the temporary folder " + folder + ": " + std::strerror(errno));
    }
    RefuseUnsafeTemp(folder);
    return folder + "/";
}

void MakeFolders(const std::string& folder, unsigned mode) {
    std::string path;
    // Example: "/a/b/" yields "/", "a", "b" and a last empty part. That last step tries "/a/b/"
    // again, which already exists as a folder.
    for (const auto& part : std::filesystem::path(folder)) {
        path = (std::filesystem::path(path) / part).string();
        if (part == "/" || ::mkdir(path.c_str(), mode) == 0) {
            continue;
        }
        // errno is saved first because is_directory below may change it.
        const int error = errno;
        std::error_code ignored;
        if (error == EEXIST && std::filesystem::is_directory(path, ignored)) {
            continue;
        }
        throw IoError("Cannot create the folder " + path + ": " + std::strerror(error));
    }
}

bool FolderWritable(const std::string& folder) {
    // access checks against the real user id, not the effective one.
    return ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace qvl
