#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace qvl {

// Bytes kept for the end of a file that is being written: held in memory up
// to a limit, beyond it in an unnamed temporary file, so that how many there
// are does not bound what can be written. Errors raise IoError.
class RecordSpool {
  public:
    explicit RecordSpool(std::size_t memoryLimit = std::size_t{1} << 20) : limit_(memoryLimit) {}

    void Append(std::string_view bytes);
    std::uint64_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Everything appended, in order.
    void WriteTo(std::ostream& out);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Spill();

    std::size_t limit_;
    std::string buffer_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
};

}  // namespace qvl
