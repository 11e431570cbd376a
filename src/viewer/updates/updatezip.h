#pragma once

#include <string>

namespace qvl {

// Writes every file of the ZIP archive whose name ends in ".qvu" (without
// regard to case) into `folder`, under its name without any folders. Members
// whose names try to leave their place (absolute, "..", a drive letter) and
// anything but plain files are passed over. Returns how many files were
// written; a damaged ZIP ends the walk and leaves what it had written.
int ExtractUpdateMembers(const std::string& zipPath, const std::string& folder);

}  // namespace qvl
