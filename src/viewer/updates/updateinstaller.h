// Installs module update archives: RAR archives of module files, as they are
// or inside a ZIP file, are tested and unpacked into the program directory,
// only where they bring something newer. Each archive installed is recorded
// in the update log, so that the next run passes over it.
//
// Update archives come unsigned from the network, so an archive may bring
// data only: every file lands below the program directory, none with an
// execute bit, no program file is replaced, and each file is replaced
// atomically, so an installation that ends abruptly leaves every module old
// or new. An archive with any damaged entry replaces nothing. An archive that
// fails is not logged and is tried again next time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "rar/trar.h"
#include "viewer/archive/archivelisting.h"
#include "viewer/archive/rarhandlers.h"
#include "viewer/database/language.h"
#include "viewer/updates/updatefeedback.h"
#include "viewer/updates/updatelog.h"
#include "viewer/updates/updateprompter.h"
#include "viewer/updates/updateresult.h"

namespace qvl {

inline constexpr const char* kUpdateSwitch = "/UPDATE";

// The update folder the command line names: with kUpdateSwitch first, the
// arguments after it joined with single blanks, since a folder with blanks
// arrives split; empty otherwise. `arguments` excludes the program's name.
std::string UpdateSourceFolder(const std::vector<std::string>& arguments);

// Forgets every installed archive, so that the next run tests them again.
void ClearUpdateLog(Registry& registry);

class UpdateInstaller {
  public:
    // Folders with a trailing "/". The registry is the user's settings; the
    // feedback must outlive the installer.
    UpdateInstaller(const Language& language, Registry& registry, UpdateFeedback& feedback,
                    std::string programDir, std::string tempDir);

    // The folder to install from: `source` when it is not empty, else the one
    // the user confirms or picks. Remembered for the next question. Empty
    // when the user cancelled or the folder does not exist.
    std::string ChooseFolder(const std::string& source, UpdatePrompter& prompter);

    // Installs every update archive in `folder` that the log does not name.
    // Safe on a worker thread while the caller waits for it.
    UpdateResult Install(const std::string& folder);

    // Ends the running installation within the file being unpacked; the
    // archives not yet reached are left for the next run. Any thread.
    void Cancel() { handlers_.Cancel(); }

  private:
    void InstallFiles(const std::string& folder, UpdateResult& result);
    void InstallFile(const std::string& folder, const std::string& name, UpdateLog& log,
                     UpdateResult& result);
    std::string UnpackZip(const std::string& zipPath, const std::string& name);
    UpdateOutcome InstallArchive(const std::string& archive, const std::string& name);
    void ListArchive();
    bool RefuseProgramFiles();
    std::pair<std::vector<std::string>, std::vector<std::string>> SplitByAge() const;
    bool TestOnly(const std::vector<std::string>& names);
    UpdateOutcome StageAndMove(const std::vector<std::string>& names, const std::string& staging);
    // Shows the box of a failed archive.
    UpdateOutcome Failed(UpdateOutcome outcome, const std::string& name);

    const Language& language_;
    Registry& registry_;
    UpdateFeedback& feedback_;
    std::string programDir_;
    std::string tempDir_;
    TRAR rar_;
    ArchiveListing listing_;
    RarHandlers handlers_;
    // The files of the archive being installed, and the errors it raised.
    std::vector<RARHeaderData> archiveFiles_;
    std::vector<int> errors_;
};

}  // namespace qvl
