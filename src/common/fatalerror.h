#pragma once

#include <stdexcept>
#include <string>

namespace qvl {

// A condition without which the program cannot go on (a required module or
// block is missing). Caught at the top of the program, which shows the message
// in a box with a single Cancel button and ends without saving.
class FatalError : public std::runtime_error {
  public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qvl
