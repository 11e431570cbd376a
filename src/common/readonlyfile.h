#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/filedescriptor.h"

namespace qvl {

// What tells one version of a file from the next: a replaced or rewritten
// file changes at least one of these.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// A file opened for reading only (database files may lie on read-only media),
// closed when the owner goes. Errors raise IoError naming the file.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path);

    const std::string& Path() const { return path_; }
    std::int64_t Size() const { return identity_.size; }
    const FileIdentity& Identity() const { return identity_; }
    int Descriptor() const { return fd_.Get(); }

    // Reads up to count bytes at offset; returns how many were read (fewer
    // only at the end of the file).
    std::size_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) const;
    // Reads exactly count bytes at offset, or raises IoError.
    void ReadExactlyAt(std::int64_t offset, void* buffer, std::size_t count) const;

  private:
    std::string path_;
    FileDescriptor fd_;
    FileIdentity identity_;
};

// The identity of the file at path, without opening it; false when it cannot
// be read.
bool StatIdentity(const std::string& path, FileIdentity& identity);

}  // namespace qvl
