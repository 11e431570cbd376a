#pragma once

#include <stdexcept>
#include <string>

namespace qvl {

// A file could not be used: the system failed to read or write it (IoError),
// or what it holds is damaged (a format error of its kind). Callers that
// treat both alike catch this; messages say which it was.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace qvl
