#pragma once

#include <stdexcept>
#include <string>

namespace qvl {

// A failure that ends the installation: a file that cannot be read or
// written, an archive that cannot be unpacked. Plain() failures are told in a
// box without icon, the others in an error box with an Abort button.
class InstallError : public std::runtime_error {
  public:
    InstallError(const std::string& message, bool plain)
        : std::runtime_error(message), plain_(plain) {}
    bool Plain() const { return plain_; }

  private:
    bool plain_;
};

}  // namespace qvl
