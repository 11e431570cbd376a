// qvmtool install-updates and clear-update-log: the viewer's module update
// installation for administrators and scripts, with the settings and update
// log of the user running it and no questions.
#include <array>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "consoleupdatefeedback.h"
#include "platform/folders.h"
#include "viewer/updates/updateinstaller.h"

namespace qvl {
namespace {

const char* OutcomeWord(UpdateOutcome outcome) {
    constexpr std::array<const char*, 4> kWords = {"installed", "up-to-date", "extraction-failed",
                                                   "test-failed"};
    return kWords[static_cast<std::size_t>(outcome)];
}

}  // namespace

int RunInstallUpdates(const Arguments& args) {
    if (args.size() != 2) {
        throw UsageError("PROGDIR FOLDER");
    }
    const std::string& programDir = args[0];
    const std::string& folder = args[1];
    for (const std::string& dir : args) {
        if (!std::filesystem::is_directory(dir)) {
            std::cerr << "qvmtool: no folder " << dir << '\n';
            return 1;
        }
    }
    // The texts of the boxes are not shown here; the result lines say it all.
    const Language language(programDir);
    Registry registry;
    ConsoleUpdateFeedback feedback;
    UpdateInstaller installer(language, registry, feedback, programDir, WinTempDir());
    const UpdateResult result = installer.Install(folder);
    for (const auto& [outcome, name] : result.archives) {
        std::cout << OutcomeWord(outcome) << ' ' << name << '\n';
    }
    return result.AnyFailed() ? 1 : 0;
}

int RunClearUpdateLog(const Arguments& args) {
    if (!args.empty()) {
        throw UsageError("(no arguments)");
    }
    Registry registry;
    ClearUpdateLog(registry);
    return 0;
}

}  // namespace qvl
