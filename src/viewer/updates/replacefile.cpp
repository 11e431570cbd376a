/*
 * Writes a new file in place of an old one. The data streams from a ByteSource into a temporary
 * file in the same folder, which is renamed over the old file once it is flushed.
 */
#include "viewer/updates/replacefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/filedescriptor.h"
#include "common/ioerror.h"

namespace qvl {
namespace {

void WriteAll(int fd, const char* bytes, std::size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            throw IoError("cannot write " + path + ": " + std::strerror(errno));
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
}

void WriteStream(int fd, const ByteSource& source, const std::string& path) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const long got = source(buffer.data(), buffer.size());
        if (got < 0) {
            throw IoError("cannot read the data for " + path);
        }
        if (got == 0) {
            return;
        }
        WriteAll(fd, buffer.data(), static_cast<std::size_t>(got), path);
    }
}

}  // namespace

void ReplaceFileFrom(const std::string& path, const ByteSource& source) {
    // The temporary file sits beside the target so the final rename stays within one folder. The
    // process id keeps the temporary files of different processes apart.
    const std::string temp = path + ".qvl-" + std::to_string(::getpid()) + ".tmp";
    FileDescriptor file(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.Valid()) {
        throw IoError("cannot create " + temp + ": " + std::strerror(errno));
    }
    try {
        WriteStream(file.Get(), source, path);
        // fsync runs before the rename so the data reaches the disk before the name is switched.
        if (::fsync(file.Get()) != 0 || !file.Close()) {
            throw IoError("cannot write " + path + ": " + std::strerror(errno));
        }
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            throw IoError("cannot replace " + path + ": " + std::strerror(errno));
        }
    } catch (...) {
        ::unlink(temp.c_str());
        // Any failure removes the temporary file. The old file stays as it was because the rename
        // is the last step.
        throw;
    }
}

}  // namespace qvl
