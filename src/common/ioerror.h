#pragma once

#include <string>

#include "common/fileerror.h"

namespace qvl {

// The operating system failed to open, read, write or replace a file. It
// aborts the user action in progress and is shown in the standard error box;
// the program goes on.
class IoError : public FileError {
  public:
    explicit IoError(const std::string& message) : FileError(message) {}
};

}  // namespace qvl
