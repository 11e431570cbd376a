#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/readonlyfile.h"

namespace qvl {

// A range of a file's bytes held in memory. Large ranges are mapped
// read-only from the page cache, which neither copies them nor clears fresh
// memory for them; small ones are read into a buffer. Should the file shrink
// while a range is mapped, the pages past its new end read as zeros rather
// than stopping the program.
class FileBytes {
  public:
    // Ranges at least this long are mapped.
    static constexpr std::size_t kMapThreshold = 64 * 1024;

    FileBytes() = default;
    // Raises IoError when the range does not lie inside the file or cannot
    // be read.
    FileBytes(const ReadOnlyFile& file, std::int64_t offset, std::size_t size);
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Mapped() const { return mapping_ != nullptr; }

  private:
    bool Map(const ReadOnlyFile& file, std::int64_t offset, std::size_t size);
    void Release() noexcept;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    std::unique_ptr<unsigned char[]> buffer_;
};

}  // namespace qvl
