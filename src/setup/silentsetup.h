#pragma once

#include <ostream>
#include <string>

#include "setup/setupoptions.h"

namespace qvl {

// Installs with the script's defaults, or uninstalls with a log, without a
// window, printing one line per step. Returns the exit status: 0 only when
// everything was done.
class SilentSetup {
  public:
    // setupProgram is the file copied as the uninstaller.
    SilentSetup(std::string setupDir, std::string setupProgram, std::ostream& out,
                std::ostream& err);

    int Run(const SetupOptions& options);

  private:
    std::string setupDir_;
    std::string setupProgram_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace qvl
