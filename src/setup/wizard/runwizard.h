#pragma once

#include <string>

#include "setup/setupoptions.h"

namespace qvl {

// The setup with its window: reads the script (its messages as boxes), then
// leads through the wizard. Returns the program's exit status.
int RunWizard(int& argc, char** argv, const SetupOptions& options, const std::string& setupDir);

}  // namespace qvl
