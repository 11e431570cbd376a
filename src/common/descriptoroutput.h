#pragma once

#include <memory>
#include <streambuf>
#include <string>

namespace qvl {

// A buffered output stream buffer over a file descriptor it does not own. A
// failed write raises IoError naming the file; an std::ostream that lets
// badbit through hands it on unchanged, so the reason is not lost.
class DescriptorOutput : public std::streambuf {
  public:
    DescriptorOutput(int fd, std::string path);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

  private:
    void WriteOut(const char* data, std::size_t count);
    void Drain();

    int fd_;
    std::string path_;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace qvl
