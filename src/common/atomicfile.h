#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/descriptoroutput.h"
#include "common/filedescriptor.h"

namespace qvl {

// Replaces the file at a path so that a crash at any moment leaves either the
// old file or the new one: the data goes to a temporary file in the same
// folder, is flushed to disk, renamed over the old name, and the folder itself
// is flushed so the rename survives a power cut.
//
// Large files are written through Stream() as they are made; Commit() puts
// the new file in place. Destroyed without Commit(), because an error came
// first, it removes the temporary file and leaves the old file as it was.
// Errors raise IoError naming the file.
class AtomicFile {
  public:
    // The new file gets `mode`.
    explicit AtomicFile(std::string path, unsigned mode = 0600);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Buffered; write errors raise IoError from the stream's operations.
    std::ostream& Stream() { return stream_; }
    void Commit();

  private:
    std::string path_;
    std::string temp_;
    FileDescriptor file_;
    DescriptorOutput output_;
    std::ostream stream_;
    bool committed_ = false;
};

// Replaces the file at `path` with `data` as AtomicFile does.
void WriteFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// The prefix of the temporary files AtomicFile leaves behind when the process
// is killed; whoever holds the file's lock may delete them.
std::string AtomicTempPrefix(const std::string& path);

}  // namespace qvl
