#pragma once

#include <string>

#include "common/fileerror.h"

namespace qvl {

// A module file that was read without error holds what no module can: a
// directory or block that lies outside the file, a file too short to be a
// module. Shown like an I/O error, but it names the damage, and a caller may
// offer to replace the module rather than to try again.
class ModuleFormatError : public FileError {
  public:
    ModuleFormatError(const std::string& damage, const std::string& path)
        : FileError("Damaged module " + path + ": " + damage) {}
};

}  // namespace qvl
