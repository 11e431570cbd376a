#pragma once

#include <string>

#include "common/filedescriptor.h"

namespace qvl {

// Holds an exclusive flock of the file at `path` (made with mode 0600 when
// missing) for as long as it lives; waits while another process holds it.
// The lock goes with the descriptor, so a process that dies releases it.
// IoError names the file when it cannot be opened or locked.
class FileLock {
  public:
    explicit FileLock(const std::string& path);

  private:
    FileDescriptor file_;
};

}  // namespace qvl
