/*
 * Wraps a descriptor opened read-only. The constructor opens the file, uses fstat to check that it
 * is a regular file, and records its identity. ReadAt reads with pread at explicit offsets rather
 * than at the descriptor's position. Failures raise IoError carrying the path and the system's
 * error text.
 */
#include "common/readonlyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/ioerror.h"

namespace qvl {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
    // The modification time is folded into nanoseconds: 2 s and 5 ns give 2000000005.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    // errno must still hold the failing call's value here, so nothing may run between that call
    // and Fail.
    throw IoError(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (!fd_.Valid()) {
        Fail("Cannot open", path);
    }
    struct stat info {};
    if (::fstat(fd_.Get(), &info) != 0) {
        Fail("Cannot read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw IoError("Not a regular file: " + path);
    }
    identity_ = IdentityOf(info);
}

std::size_t ReadOnlyFile::ReadAt(std::int64_t offset, void* buffer, std::size_t count) const {
    if (offset < 0) {
        throw IoError("Read before the start of " + path_);
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_.Get(), out + done, count - done, offset + done);
        if (got < 0) {
            // A read interrupted by a signal is retried at the same place.
            if (errno == EINTR) {
                continue;
            }
            Fail("Read error in", path_);
        }
        // Zero bytes means the end of the file; the shorter count returned tells the caller.
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void ReadOnlyFile::ReadExactlyAt(std::int64_t offset, void* buffer, std::size_t count) const {
    if (ReadAt(offset, buffer, count) != count) {
        throw IoError("Unexpected end of file in " + path_);
    }
}

bool StatIdentity(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    identity = IdentityOf(info);
    return true;
}

}  // namespace qvl
