#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rar/trar.h"
#include "setup/desktopshortcuts.h"
#include "setup/installprogress.h"
#include "setup/setupstate.h"
#include "setup/uninstalllog.h"

namespace qvl {

struct IntegrationChoice {
    bool desktop = true;
    bool menu = false;
    bool group = true;
};

// The work behind the wizard's last three steps, without windows: copying
// the checked groups into the destination, the registry values, and the
// desktop and menu entries, each recorded in the uninstall log
// "setup.log" in the destination as it is done.
class Installer {
  public:
    // setupProgram is the file copied into the per-user program folder as
    // the uninstaller.
    Installer(const SetupState& state, InstallProgress& progress, std::string setupProgram);

    // Step 3. False when cancelled; InstallError when a file cannot be
    // copied or an archive cannot be unpacked. May run on another thread
    // than the one that calls Cancel.
    bool Copy();
    void Cancel();

    // Step 4: the registry values and their log lines. Returns the messages
    // of values that could not be written; the log lines are written anyway,
    // since removing a key that is not there does no harm.
    std::vector<std::string> WriteRegistry();

    // Step 5: the chosen entries, then the log's last line. Returns the
    // messages of entries that could not be written; each entry made is
    // logged, each one that failed is not.
    std::vector<std::string> Integrate(const IntegrationChoice& choice);

    std::string LogPath() const;
    std::int64_t CopiedBytes() const { return copied_; }

  private:
    void CopyEntry(const std::string& entry);
    void Extract(const std::string& entry);
    void CopyFileLogged(const std::string& source, const std::string& target);
    // False when cancelled part way.
    bool CopyData(int from, int to, const std::string& target, std::int64_t size);
    void Shortcut(std::vector<std::string>& failures, const std::string& pathWithoutExtension,
                  const std::string& target, ShortcutKind kind,
                  const std::vector<std::string>& arguments);
    void MakeEntries(const IntegrationChoice& choice, std::vector<std::string>& failures);
    void MenuGroup(std::vector<std::string>& failures);

    const SetupState& state_;
    InstallProgress& progress_;
    std::string setupProgram_;
    std::optional<UninstallLog> log_;
    TRAR rar_;
    std::atomic<bool> cancelled_{false};
    std::int64_t copied_ = 0;
    std::int64_t selected_ = 0;
    std::int64_t currentSize_ = 0;
    std::vector<std::string> groupEntries_;
};

}  // namespace qvl
