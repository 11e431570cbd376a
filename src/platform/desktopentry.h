#pragma once

#include <string>
#include <vector>

namespace qvl {

// The value of a desktop entry's Exec key that runs the program with the
// arguments, never through a shell: the program quoted, each argument quoted
// when it holds anything but plain path characters, the characters special
// inside quotes escaped, then the key file's own escaping applied.
std::string DesktopExec(const std::string& program, const std::vector<std::string>& arguments);

// A value for the other string keys (Name, Path): the key file's escaping.
std::string DesktopString(const std::string& text);

}  // namespace qvl
