#pragma once

#include <optional>
#include <string>

namespace qvl {

// Update archives come unsigned from the network, so they may bring data
// only. Why an archive entry must not be written into the program
// directory: its name leads out of it, it names one of the installation's
// programs ("qvl98", "qvlsetup", "qvmtool", in any case, in any folder), or
// the file it would replace has an execute bit. Nothing when it may be
// written.
std::optional<std::string> ProgramFileRefusal(const std::string& programDir,
                                              const std::string& storedName);

}  // namespace qvl
