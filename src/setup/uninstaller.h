#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"
#include "setup/setupprompter.h"
#include "setup/setupstate.h"

namespace qvl {

// Acts on the removal keys of an uninstall log as its lines are read. It
// deletes only what an installation made: files and empty folders inside the
// installation, the program's own registry keys, and desktop entries inside
// the desktop and menu folders. Anything else a line names is passed over
// and noted in Skipped().
class Uninstaller {
  public:
    Uninstaller(SetupState& state, SetupPrompter& prompter, std::string logPath);

    // False when the key is not a removal key.
    bool Act(const std::string& key, const std::string& value);

    // Set once the question was answered No or the last line was read.
    bool Ended() const { return ended_; }
    int Status() const { return status_; }
    const std::vector<std::string>& Skipped() const { return skipped_; }

  private:
    void RemoveFile(const std::string& value);
    void RemoveEmptyFolders(const std::string& name);
    void RemoveDir(const std::string& value);
    void RemoveKey(const std::string& value);
    void RemoveLink(const std::string& value);
    void Ask(const std::string& question);
    void Done(const std::string& message);
    void Skip(const std::string& key, const std::string& value, const char* why);

    SetupState& state_;
    SetupPrompter& prompter_;
    std::string logPath_;
    RegistryRoot root_ = RegistryRoot::CurrentUser;
    bool ended_ = false;
    int status_ = 0;
    std::vector<std::string> skipped_;
};

}  // namespace qvl
