/*
 * Writes a file by way of a hidden temporary file beside it. The constructor makes that file and
 * wraps its descriptor in a buffered stream, and the caller writes through Stream(). Commit() then
 * flushes, closes and renames the temporary file over the target, and flushes the folder last.
 * Until the rename succeeds, the destructor deletes the temporary file.
 */
#include "common/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/ioerror.h"

namespace qvl {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw IoError(what + " " + path + ": " + std::strerror(error));
}

// mkstemp fills in the pattern, which must therefore exist before the
// descriptor is made.
FileDescriptor MakeTemporary(std::string& temp, const std::string& path, unsigned mode) {
    // For "/data/x.ini" the pattern is "/data/.x.ini.new-XXXXXX", in the target's own folder, so
    // the later rename stays within one file system.
    temp = AtomicTempPrefix(path) + "XXXXXX";
    FileDescriptor file(::mkstemp(temp.data()));
    if (!file.Valid()) {
        Fail("Cannot create a temporary file for", path, errno);
    }
    if (::fchmod(file.Get(), mode) != 0) {
        // errno is saved before unlink can change it. The constructor has not finished, so no
        // destructor will run to remove the file, and it is unlinked here.
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Cannot set the permissions of", temp, error);
    }
    return file;
}

void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const FileDescriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.Valid() || ::fsync(directory.Get()) != 0) {
        Fail("Cannot flush the folder of", path, errno);
    }
}

}  // namespace

std::string AtomicTempPrefix(const std::string& path) {
    const std::filesystem::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".new-")).string();
}

AtomicFile::AtomicFile(std::string path, unsigned mode)
    : path_(std::move(path)),
      file_(MakeTemporary(temp_, path_, mode)),
      output_(file_.Get(), temp_),
      stream_(&output_) {
    stream_.exceptions(std::ios::badbit);
}

AtomicFile::~AtomicFile() {
    if (!committed_) {
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::Commit() {
    stream_.flush();
    // The data must be on disk before the rename makes the name point at it.
    if (::fsync(file_.Get()) != 0) {
        Fail("Cannot flush", temp_, errno);
    }
    if (!file_.Close()) {
        Fail("Cannot close", temp_, errno);
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        Fail("Cannot replace", path_, errno);
    }
    // This is set before the folder flush because after the rename temp_ names nothing. A failing
    // flush still raises, but the destructor then leaves the new file alone.
    committed_ = true;
    SyncFolderOf(path_);
}

void WriteFileAtomically(const std::string& path, std::string_view data, unsigned mode) {
    AtomicFile file(path, mode);
    file.Stream().write(data.data(), static_cast<std::streamsize>(data.size()));
    file.Commit();
}

}  // namespace qvl
