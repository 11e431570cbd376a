#pragma once

#include <stdexcept>
#include <string>

namespace qvl {

// A read, seek or format error on an open file. It aborts the user action in
// progress and is shown in the standard error box; the program goes on.
class IoError : public std::runtime_error {
  public:
    explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qvl
