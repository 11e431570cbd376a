// qvlsetup: installs the viewer with a setup script, or uninstalls it with
// the log an installation wrote.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "setup/setupoptions.h"
#include "setup/silentsetup.h"
#include "setup/tgameinfo.h"
#include "setup/wizard/runwizard.h"

// Entry point of the setup program. It parses the arguments against the program's own folder, then
// serves one request in this order of priority: help, version, system properties, a silent run, or
// otherwise the interactive wizard. An invalid_argument prints the usage and exits with 2; any
// other exception exits with 1.
int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        const std::string setupDir = qvl::ProgramDir();
        const qvl::SetupOptions options = qvl::ParseSetupOptions(arguments, setupDir);
        if (options.help) {
            std::cout << qvl::kSetupUsage;
            return 0;
        }
        if (options.version) {
            std::cout << "qvlsetup " << QVL_VERSION << "\n";
            return 0;
        }
        if (options.sysinfo) {
            for (const auto& [name, value] : qvl::TGameInfo().Properties()) {
                std::cout << name << "=" << value << "\n";
            }
            return 0;
        }
        if (options.silent) {
            // "/proc/self/exe" is the Linux path of the running executable, passed on as the setup
            // program's own file.
            return qvl::SilentSetup(setupDir, "/proc/self/exe", std::cout, std::cerr).Run(options);
        }
        return qvl::RunWizard(argc, argv, options, setupDir);
    } catch (const std::invalid_argument& error) {
        std::cerr << "qvlsetup: " << error.what() << "\n" << qvl::kSetupUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "qvlsetup: " << error.what() << "\n";
        return 1;
    }
}
