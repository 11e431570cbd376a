#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvl {

// What the command line asks of qvlsetup. Options start with "--"; the
// other arguments, joined with single blanks (a path the shell split at its
// blanks comes back whole), name the script; none, or the single argument
// "/lang", mean "setup.ini" in the setup folder.
struct SetupOptions {
    bool silent = false;
    bool minimum = false;
    bool desktop = true;
    bool menu = false;
    bool group = true;
    bool sysinfo = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> dest;
    std::string script;
};

// std::invalid_argument names an unknown option or one missing its value.
SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments,
                               const std::string& setupDir);

inline constexpr const char* kSetupUsage =
    "Usage: qvlsetup [SCRIPT]\n"
    "       qvlsetup --silent [--dest DIR] [--minimum] [--no-desktop] [--menu] [--no-group]"
    " [SCRIPT]\n"
    "       qvlsetup [--silent] PATH/setup.log\n"
    "       qvlsetup --sysinfo\n"
    "Installs the viewer with the setup script (setup.ini beside the program unless\n"
    "SCRIPT is given), or uninstalls it with the log an installation wrote.\n"
    "  --silent      no window: the script's defaults, one line per step; a log is\n"
    "                replayed without asking. Exit status 0 only on success.\n"
    "  --dest DIR    install into DIR instead of the script's folder\n"
    "  --minimum     only the first two component groups\n"
    "  --no-desktop  no entry on the desktop\n"
    "  --menu        an entry in the applications menu\n"
    "  --no-group    no submenu of the program\n"
    "  --sysinfo     print what the setup knows of this computer as Name=value lines\n";

}  // namespace qvl
