/*
 * Writes one page of the static site to a ".part" file beside its target. Every byte is written
 * and the descriptor closed before the file is renamed over the target. On any failure the partial
 * file is removed and an IoError names the target path.
 */
#include "viewer/export/sitefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/filedescriptor.h"
#include "common/ioerror.h"

namespace qvl {

void WriteSiteFile(const std::string& path, std::string_view data) {
    const std::string temp = path + ".part";
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    bool ok = file.Valid();
    // A short write moves `done` on by what was written; a zero or negative result ends the loop
    // and marks failure.
    for (std::size_t done = 0; ok && done < data.size();) {
        const ssize_t wrote = ::write(file.Get(), data.data() + done, data.size() - done);
        ok = wrote > 0;
        done += ok ? static_cast<std::size_t>(wrote) : 0;
    }
    ok = ok && file.Close() && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The reason is read before unlink, which can change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        throw IoError("Cannot write " + path + ": " + reason);
    }
}

}  // namespace qvl
