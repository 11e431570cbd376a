/*
 * Parses the command line in one pass. Arguments starting with "--" set flags, and "--dest" also
 * takes the next argument. All other arguments are collected and then joined into the script path.
 */
#include "setup/setupoptions.h"

#include <stdexcept>

namespace qvl {

SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments,
                               const std::string& setupDir) {
    SetupOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // rfind with position 0 tests only the prefix "--".
        if (argument.rfind("--", 0) != 0) {
            rest.push_back(argument);
        } else if (argument == "--silent") {
            options.silent = true;
        } else if (argument == "--minimum") {
            options.minimum = true;
        } else if (argument == "--no-desktop") {
            options.desktop = false;
        } else if (argument == "--menu") {
            options.menu = true;
        } else if (argument == "--no-group") {
            options.group = false;
        } else if (argument == "--sysinfo") {
            options.sysinfo = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--dest" && i + 1 < arguments.size()) {
            options.dest = arguments[++i];
        } else {
            throw std::invalid_argument(argument == "--dest" ? "--dest needs a folder"
                                                             : "Unknown option " + argument);
        }
    }
    // setupDir is joined directly, so it must end in "/". If there are other arguments, "/lang"
    // counts as part of the script path.
    if (rest.empty() || (rest.size() == 1 && rest[0] == "/lang")) {
        options.script = setupDir + "setup.ini";
        return options;
    }
    for (const std::string& part : rest) {
        // For example, "C:/My" and "Setup/setup.ini" give "C:/My Setup/setup.ini".
        options.script += (options.script.empty() ? "" : " ") + part;
    }
    return options;
}

}  // namespace qvl
