/*
 * Runs a setup from its script without a window. A ScriptReader fills a SetupState through a
 * console prompter, and the destination and free space are checked. An Installer then copies the
 * files, writes the registry values and runs Integrate with the desktop, menu and group options.
 * Each failure goes to the error stream prefixed with "qvlsetup: ".
 */
#include "setup/silentsetup.h"

#include "common/formatkb.h"
#include "platform/diskspace.h"
#include "setup/consoleprompter.h"
#include "setup/destinationcheck.h"
#include "setup/installer.h"
#include "setup/installerror.h"
#include "setup/scriptreader.h"

namespace qvl {
namespace {

// Prints only group captions and drops file names and byte counts, so a run prints one line per
// group.
class ConsoleProgress : public InstallProgress {
  public:
    explicit ConsoleProgress(std::ostream& out) : out_(out) {}

    void Group(const std::string& caption) override { out_ << caption << "\n"; }
    void File(const std::string&) override {}
    void FileProgress(std::int64_t, std::int64_t) override {}
    void Total(std::int64_t, std::int64_t) override {}

  private:
    std::ostream& out_;
};

// The Minimum preset: the first two groups.
void ChooseMinimum(SetupState& state) {
    for (std::size_t i = 0; i < state.groups.size(); ++i) {
        // With five groups, indexes 0 and 1 end up checked and 2 to 4 unchecked; with a single
        // group, that one is checked.
        state.groups[i].checked = i < 2;
    }
}

int Report(std::ostream& err, const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) {
        err << "qvlsetup: " << failure << "\n";
    }
    // Gives zero for an empty list and 1 otherwise, so callers can print every failure first and
    // combine the results afterwards.
    return failures.empty() ? 0 : 1;
}

}  // namespace

SilentSetup::SilentSetup(std::string setupDir, std::string setupProgram, std::ostream& out,
                         std::ostream& err)
    : setupDir_(std::move(setupDir)),
      setupProgram_(std::move(setupProgram)),
      out_(out),
      err_(err) {}

int SilentSetup::Run(const SetupOptions& options) {
    ConsolePrompter prompter(out_, err_);
    SetupState state;
    state.language = SystemSetupLanguage();
    state.setupDir = setupDir_;
    ScriptReader reader(state, prompter);
    const bool read = reader.Read(options.script);
    // Skipped script lines are printed even when reading failed, but they never change the exit
    // status.
    Report(err_, reader.Skipped());
    if (!read) {
        return reader.Status();
    }
    if (reader.RemovalKeysRead()) {
        err_ << "qvlsetup: " << options.script
             << " ends before its last line; what it lists was removed\n";
        return 1;
    }
    const SetupTexts& texts = TextsFor(state.language);
    // A destination from the options wins over the script's. state.dest takes the accepted folder
    // only after the check.
    const DestinationCheck check = CheckDestination(options.dest.value_or(state.dest), state.dest,
                                                    prompter, texts, FreeDiskSpace);
    if (!check.accepted) {
        return 1;
    }
    state.dest = check.folder;
    // Applied before SelectedBytes so that the size shown and checked is that of the chosen
    // groups.
    if (options.minimum) {
        ChooseMinimum(state);
    }
    const std::int64_t selected = state.SelectedBytes();
    out_ << texts.step1 << state.dest << "\n"
         << texts.step2 << FormatKB(selected) << " / " << FormatKB(check.freeSpace) << "\n";
    // Selected 0 prints "Nothing to install". Selected 5000 with 4000 free prints the
    // not-enough-space text followed by the destination.
    if (selected == 0 || selected > check.freeSpace) {
        err_ << "qvlsetup: " << (selected == 0 ? "Nothing to install" : texts.notEnoughSpace)
             << (selected == 0 ? "" : state.dest) << "\n";
        return 1;
    }
    ConsoleProgress progress(out_);
    Installer installer(state, progress, setupProgram_);
    try {
        out_ << texts.step3 << "\n";
        installer.Copy();
    } catch (const InstallError& error) {
        prompter.ShowFailure(error.what());
        return 1;
    }
    out_ << texts.step4 << "\n";
    // Both lists are reported before the statuses are combined, so a registry failure does not
    // hide failed entries.
    const int registry = Report(err_, installer.WriteRegistry());
    const int entries =
        Report(err_, installer.Integrate({options.desktop, options.menu, options.group}));
    out_ << installer.LogPath() << "\n";
    return registry != 0 || entries != 0 || prompter.Failed() ? 1 : 0;
}

}  // namespace qvl
