/*
 * Opens or creates the lock file and blocks until it holds an exclusive flock on it; the
 * FileDescriptor member keeps the lock until the object goes away.
 */
#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "common/ioerror.h"

namespace qvl {

FileLock::FileLock(const std::string& path)
    : file_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (!file_.Valid()) {
        throw IoError("Cannot open the lock file " + path + ": " + std::strerror(errno));
    }
    // A signal can interrupt the wait with EINTR; the lock is then asked for again instead of
    // failing.
    while (::flock(file_.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            throw IoError("Cannot lock " + path + ": " + std::strerror(errno));
        }
    }
}

}  // namespace qvl
