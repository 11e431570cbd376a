/*
 * Replaces a file atomically. mkstemp makes a unique temporary from AtomicTempPrefix; the file
 * gets its mode, is written in full, synced, closed and renamed over the target, and then the
 * folder is synced. Each failure throws IoError through Fail with the path and the errno text. A
 * failure before the rename also removes the temporary.
 */
#include "platform/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/filedescriptor.h"
#include "common/ioerror.h"

namespace qvl {
namespace {

// The message reads "<what> <path>: <system reason>".
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw IoError(what + " " + path + ": " + std::strerror(error));
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Cannot write", path, errno);
        }
        // A short write drops only the bytes written, and the loop writes the rest.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string AtomicTempPrefix(const std::string& path) {
    const std::filesystem::path p(path);
    // For "/home/u/settings.ini" the prefix is "/home/u/.settings.ini.new-". The temporary
    // therefore sits in the same folder, so the rename stays within one file system.
    return (p.parent_path() / ("." + p.filename().string() + ".new-")).string();
}

void WriteFileAtomically(const std::string& path, std::string_view data, unsigned mode) {
    std::string temp = AtomicTempPrefix(path) + "XXXXXX";
    // mkstemp replaces the six X's in place with a unique suffix and creates the file for the
    // owner only; fchmod then sets the mode that was asked for.
    FileDescriptor file(::mkstemp(temp.data()));
    if (!file.Valid()) {
        Fail("Cannot create a temporary file for", path, errno);
    }
    try {
        if (::fchmod(file.Get(), mode) != 0) {
            Fail("Cannot set the permissions of", temp, errno);
        }
        WriteAll(file.Get(), data, temp);
        if (::fsync(file.Get()) != 0) {
            Fail("Cannot flush", temp, errno);
        }
        // Close is checked because some file systems report write errors only when the file is
        // closed.
        if (!file.Close()) {
            Fail("Cannot close", temp, errno);
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            Fail("Cannot replace", path, errno);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        // Rethrows the same IoError once the temporary has been removed, so no partly written file
        // stays under the prefix.
        throw;
    }
    // A bare file name has an empty parent path, so "." is synced instead.
    std::string folder = std::filesystem::path(path).parent_path().string();
    const FileDescriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // This failure comes after the rename: the new file is already in place.
    if (!directory.Valid() || ::fsync(directory.Get()) != 0) {
        Fail("Cannot flush the folder of", path, errno);
    }
}

}  // namespace qvl
