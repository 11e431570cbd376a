/*
 * Writes the uninstall log through one descriptor held for the object's life. RemoveFile builds
 * the "name:size:age" value that the uninstaller parses back.
 */
#include "setup/uninstalllog.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "common/ioerror.h"
#include "setup/scriptreader.h"

namespace qvl {

// O_NOFOLLOW refuses a symbolic link as the log, and O_TRUNC empties an old log.
UninstallLog::UninstallLog(const std::string& path)
    : path_(path),
      file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {
    if (!file_.Valid()) {
        throw IoError("Cannot create the uninstall log " + path + ": " + std::strerror(errno));
    }
}

void UninstallLog::Line(const std::string& key, const std::string& value) {
    const std::string line = key + "=" + WithoutLineBreaks(value) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(file_.Get(), line.data() + done, line.size() - done);
        // A write interrupted by a signal is retried, and a short write continues from done. An
        // error or zero bytes written throws with the errno text.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw IoError("Cannot write the uninstall log " + path_ + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(written);
    }
}

void UninstallLog::RemoveFile(const std::string& name, std::uint64_t size, std::uint32_t age) {
    Line("RemoveFile", name + ":" + std::to_string(size) + ":" + std::to_string(age));
}

}  // namespace qvl
