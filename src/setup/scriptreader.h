#pragma once

#include <string>
#include <vector>

#include "setup/setupprompter.h"
#include "setup/setupstate.h"
#include "setup/uninstaller.h"

namespace qvl {

class ScriptLines;

// Reads a setup script or uninstall log and acts on each key as its line is
// read: install keys fill the state, removal keys go to the uninstaller.
// Lines are processed in the section "Any" (before the first header) and in
// the section named after the setup language; "%Programme%" and "%Self%" are
// replaced in every processed line, "\n" by a line break in message texts
// only, so paths keep their backslashes.
class ScriptReader {
  public:
    ScriptReader(SetupState& state, SetupPrompter& prompter);

    // Reads the script at path. False when a line ended the program (a
    // missing required file, the uninstaller's last line or its question
    // answered No) or the script could not be read; Status() is then the
    // program's exit status.
    bool Read(const std::string& path);
    int Status() const { return status_; }
    // Whether the script held removal keys: an uninstall log.
    bool RemovalKeysRead() const { return removalKeysRead_; }
    // Lines passed over as unsafe or malformed, for the silent mode's report.
    const std::vector<std::string>& Skipped() const { return skipped_; }

  private:
    bool Act(const std::string& key, std::string value);
    void ReadGroup(ScriptLines& lines, const std::string& name);
    std::string ReplaceMacros(std::string line) const;

    SetupState& state_;
    SetupPrompter& prompter_;
    int status_ = 0;
    bool removalKeysRead_ = false;
    std::vector<std::string> skipped_;
};

// "\n" in a message text becomes a line break; the reverse for writing it
// back on one line.
std::string WithLineBreaks(std::string text);
std::string WithoutLineBreaks(const std::string& text);

}  // namespace qvl
