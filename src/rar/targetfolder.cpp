/*
 * Turns stored entry names into checked path parts and writes them strictly below one root
 * descriptor. OpenFolders walks the parts with openat, refusing any part that is a link or not a
 * folder, and caches the folder it reached last; MakeFolder, CreateFile and FileDosTime build on
 * it. CreateFile opens a uniquely named temporary file in the entry's folder. The PendingFile it
 * returns must be committed to rename the data over the final name; dropping it removes the
 * temporary file instead.
 */
#include "rar/targetfolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/dosdatetime.h"

namespace qvl {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsDriveLetter(std::string_view part) {
    return part.size() >= 2 && part[1] == ':' &&
           ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

std::string TempName() {
    // The process id and a shared atomic counter keep temporary names apart between processes and
    // between threads of this one.
    static const std::string prefix = ".qvl-" + std::to_string(::getpid()) + "-";
    static std::atomic<unsigned> counter{0};
    return prefix + std::to_string(counter++) + ".tmp";
}

}  // namespace

std::optional<PathParts> SafePathParts(std::string_view storedName) {
    PathParts parts;
    if (storedName.empty() || storedName.front() == '/' || storedName.front() == '\\') {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = storedName.find_first_of("/\\", start);
        const std::string_view part = storedName.substr(start, end - start);
        // Examples: "a\b/c" gives a, b, c, while "a//b", a trailing separator or "../x" gives
        // nothing. Only the first part is checked for a drive letter, so "C:x" is refused.
        if (part.empty() || part == "." || part == ".." || part.find('\0') != part.npos ||
            (parts.empty() && IsDriveLetter(part))) {
            return std::nullopt;
        }
        parts.emplace_back(part);
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

TargetFolder::TargetFolder(const std::string& path) {
    const std::string folder = path.empty() ? "." : path;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The target itself is the caller's choice and may be reached through a
    // link; only what lies below it is guarded.
    root_ = std::make_shared<const FileDescriptor>(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderHandle TargetFolder::OpenFolders(const PathParts& parts, std::size_t count,
                                       bool create) const {
    const PathParts path(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
    if (path.empty()) {
        return root_;
    }
    // The cache is used only when the whole folder path equals the previous one.
    if (lastFolder_ && path == lastPath_) {
        return lastFolder_;
    }
    int at = root_->Get();
    FileDescriptor folder;
    for (const std::string& part : path) {
        if (create) {
            ::mkdirat(at, part.c_str(), 0755);  // EEXIST is fine; the open checks
        }
        // O_NOFOLLOW with O_DIRECTORY makes the open fail on a link or a non-folder, so a link
        // among the parts ends the walk and is never followed.
        folder = FileDescriptor(::openat(at, part.c_str(), kFolderFlags));
        if (!folder.Valid()) {
            return nullptr;
        }
        at = folder.Get();
    }
    lastPath_ = path;
    lastFolder_ = std::make_shared<const FileDescriptor>(std::move(folder));
    return lastFolder_;
}

bool TargetFolder::MakeFolder(const PathParts& parts) const {
    return OpenFolders(parts, parts.size(), true) != nullptr;
}

std::optional<TargetFolder::PendingFile> TargetFolder::CreateFile(const PathParts& parts) const {
    // parts must not be empty: its last element is the file name and the ones before it are the
    // folders.
    FolderHandle folder = OpenFolders(parts, parts.size() - 1, true);
    if (!folder) {
        return std::nullopt;
    }
    // O_EXCL never reuses an existing name. A clash retries with the next counter value, up to 16
    // tries, while any other error ends at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = TempName();
        const int fd = ::openat(folder->Get(), temp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return PendingFile(std::move(folder), std::move(temp), parts.back(),
                               FileDescriptor(fd));
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> TargetFolder::FileDosTime(const PathParts& parts) const {
    const FolderHandle folder = OpenFolders(parts, parts.size() - 1, false);
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW reports on a link itself, and S_ISREG then rejects it, so a link counts
    // as no file.
    if (!folder ||
        ::fstatat(folder->Get(), parts.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return DosDateTime(info.st_mtime);
}

TargetFolder::PendingFile::PendingFile(FolderHandle folder, std::string tempName,
                                       std::string finalName, FileDescriptor file)
    : folder_(std::move(folder)),
      tempName_(std::move(tempName)),
      finalName_(std::move(finalName)),
      file_(std::move(file)) {}

TargetFolder::PendingFile::~PendingFile() {
    // A moved-from PendingFile has a null folder_, so only the object that still owns the
    // temporary file removes it.
    if (folder_ && !tempName_.empty()) {
        ::unlinkat(folder_->Get(), tempName_.c_str(), 0);
    }
}

bool TargetFolder::PendingFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(file_.Get(), bytes, size);
        // An interrupted write is retried, and a short write goes on with the rest of the bytes.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

int TargetFolder::PendingFile::Commit(std::uint32_t dosTime) {
    const timespec modified{TimeFromDosDateTime(dosTime), 0};
    // The access time becomes now and the modification time comes from the DOS time. They are set
    // before closing because futimens needs the open descriptor.
    const timespec times[2] = {{0, UTIME_NOW}, modified};
    ::futimens(file_.Get(), times);
    if (!file_.Close()) {
        return kRarCloseError;
    }
    // rename never follows a link at the final name: it replaces the link.
    if (::renameat(folder_->Get(), tempName_.c_str(), folder_->Get(), finalName_.c_str()) != 0) {
        // tempName_ is kept on failure, so the destructor still removes the temporary file.
        return kRarCreateError;
    }
    // An empty name marks the file as placed, so the destructor leaves it alone.
    tempName_.clear();
    return 0;
}

}  // namespace qvl
