/*
 * Writes a download's bytes into one local file through a descriptor that Write and Create open on
 * first need. Close reports a write error that only shows up when the file is closed. Every
 * failure goes through Fail, which stores the path and the errno text for Error().
 */
#include "net/localfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qvl::net {

bool LocalFile::Open() {
    // Replace truncates whatever the file already held; Append keeps it and writes after it.
    const int append = mode_ == Mode::Append ? O_APPEND : O_TRUNC;
    fd_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | append, 0644));
    return fd_.Valid() || Fail();
}

bool LocalFile::Fail() {
    // Fail must run straight after the call that failed, while errno still holds that call's
    // reason.
    error_ = "Cannot write " + path_ + ": " + std::strerror(errno);
    return false;
}

bool LocalFile::Write(const char* data, std::size_t count) {
    if (!fd_.Valid() && !Open()) {
        return false;
    }
    while (count > 0) {
        const ssize_t written = ::write(fd_.Get(), data, count);
        // On EINTR the same write is retried. A short write moves data forward, so the loop ends
        // only when all count bytes are out.
        if (written < 0 && errno != EINTR) {
            return Fail();
        }
        if (written > 0) {
            data += written;
            count -= static_cast<std::size_t>(written);
        }
    }
    return true;
}

bool LocalFile::Create() {
    return fd_.Valid() || Open();
}

bool LocalFile::Close() {
    return !fd_.Valid() || fd_.Close() || Fail();
}

void LocalFile::Remove() {
    fd_.Reset();
    ::unlink(path_.c_str());
}

std::int64_t LocalFile::SizeOf(const std::string& path) {
    struct stat status {};
    // Because lstat does not follow links and S_ISREG rejects anything but a plain file, a link or
    // a folder at the path counts as no file (-1).
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

}  // namespace qvl::net
