// The one file a download writes. It is opened when the first bytes come,
// never through a symbolic link, so a planted link cannot send the bytes
// anywhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/filedescriptor.h"

namespace qvl::net {

class LocalFile {
  public:
    enum class Mode { Replace, Append };

    LocalFile(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}

    // Appends the bytes, opening the file first if need be. False with
    // Error() set when the file cannot be opened or written.
    bool Write(const char* data, std::size_t count);
    // Makes sure the file exists, for a document that brought no bytes.
    bool Create();
    // Closes the file; false with Error() set when the last bytes failed.
    bool Close();
    void Remove();

    const std::string& Path() const { return path_; }
    // Why writing failed: the path and the system's reason.
    const std::string& Error() const { return error_; }
    // The size on disk, -1 when there is no such file.
    std::int64_t Size() const { return SizeOf(path_); }
    static std::int64_t SizeOf(const std::string& path);

  private:
    bool Open();
    bool Fail();

    std::string path_;
    Mode mode_;
    FileDescriptor fd_;
    std::string error_;
};

}  // namespace qvl::net
