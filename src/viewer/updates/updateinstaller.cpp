#include "viewer/updates/updateinstaller.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/casefold.h"
#include "common/dosdatetime.h"
#include "common/paths.h"
#include "platform/folders.h"
#include "rar/targetfolder.h"
#include "viewer/updates/programfiles.h"
#include "viewer/updates/updatezip.h"

namespace qvl {
namespace {

constexpr const char* kLastFolderValue = "LastUpgrDir";
constexpr const char* kScanning = "Scanning: ";
constexpr const char* kUnpackFolder = "QVL_RAR.TMP/";
// Beside the modules, so that moving a file into place is a rename.
constexpr const char* kStagingFolder = ".qvl-update-staging/";

bool IsUpdateArchive(const std::string& upperName) {
    for (const char* mark : {".QVU", "_QVU", ".ZIP"}) {
        if (upperName.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Joined(const PathParts& parts) {
    std::string path;
    for (const std::string& part : parts) {
        path += (path.empty() ? "" : "/") + part;
    }
    return path;
}

// The plain files of the folder, as the file system lists them. Listed before
// anything is installed, since the folder may be the program directory.
std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) {
            names.push_back(it->path().filename().string());
        }
    }
    return names;
}

}  // namespace

std::string UpdateSourceFolder(const std::vector<std::string>& arguments) {
    std::string folder;
    if (arguments.empty() || arguments.front() != kUpdateSwitch) {
        return folder;
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        folder += (i > 1 ? " " : "") + arguments[i];
    }
    return folder;
}

void ClearUpdateLog(Registry& registry) {
    UpdateLog::Clear(registry);
}

UpdateInstaller::UpdateInstaller(const Language& language, Registry& registry,
                                 UpdateFeedback& feedback, std::string programDir,
                                 std::string tempDir)
    : language_(language),
      registry_(registry),
      feedback_(feedback),
      programDir_(WithTrailingSlash(std::move(programDir))),
      tempDir_(WithTrailingSlash(std::move(tempDir))),
      handlers_(rar_, listing_, feedback) {
    rar_.OnListFile = [this](TRAR&, const RARHeaderData& header) {
        if (!(header.Flags & kRarDirectory)) {
            archiveFiles_.push_back(header);
        }
    };
    rar_.OnError = [this](TRAR&, int code) {
        errors_.push_back(code);
        handlers_.rarError(code);
    };
}

std::string UpdateInstaller::ChooseFolder(const std::string& source, UpdatePrompter& prompter) {
    registry_.OpenKey(kSettingsKey, true);
    const std::string last = registry_.ReadString(kLastFolderValue).value_or("");
    std::string folder = source;
    auto answer = UpdatePrompter::Answer::Yes;
    if (folder.empty()) {
        answer = last.empty() ? UpdatePrompter::Answer::No
                              : prompter.AskYesNoCancel(language_.LangFormat(1049, last));
        folder = answer == UpdatePrompter::Answer::No
                     ? prompter.BrowseFolder(language_.LangText(1050))
                     : last;
    }
    registry_.WriteString(kLastFolderValue, folder);
    registry_.CloseKey();
    std::error_code error;
    if (answer == UpdatePrompter::Answer::Cancel || folder.empty() ||
        !std::filesystem::is_directory(folder, error)) {
        return {};
    }
    return WithTrailingSlash(folder);
}

UpdateResult UpdateInstaller::Install(const std::string& folder) {
    UpdateResult result;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return result;
    }
    handlers_.Rearm();
    feedback_.OpenWindow(language_.LangText(1051));
    handlers_.updateRun = true;
    try {
        InstallFiles(WithTrailingSlash(folder), result);
    } catch (...) {
        handlers_.updateRun = false;
        feedback_.CloseWindow(language_.LangText(1054));
        throw;
    }
    handlers_.updateRun = false;
    feedback_.CloseWindow(language_.LangText(1054));
    result.searched = true;
    return result;
}

void UpdateInstaller::InstallFiles(const std::string& folder, UpdateResult& result) {
    UpdateLog log(registry_);
    for (const std::string& name : FilesOf(folder)) {
        if (handlers_.Cancelled()) {
            break;
        }
        InstallFile(folder, name, log, result);
    }
    registry_.CloseKey();
}

void UpdateInstaller::InstallFile(const std::string& folder, const std::string& name,
                                  UpdateLog& log, UpdateResult& result) {
    const std::string upper = FoldAZ(name);
    const std::string path = folder + name;
    struct stat info {};
    if (!IsUpdateArchive(upper) || ::stat(path.c_str(), &info) != 0) {
        return;  // not an update, or gone since the folder was listed
    }
    const std::string logName = UpdateLog::ValueName(
        static_cast<std::int32_t>(DosDateTime(info.st_mtime)), path, programDir_);
    if (log.Installed(logName)) {
        result.archives.emplace_back(UpdateOutcome::UpToDate, upper);
        return;
    }
    const std::string archive =
        upper.find(".ZIP") != std::string::npos ? UnpackZip(path, name) : path;
    std::error_code error;
    if (archive.empty() || !std::filesystem::is_regular_file(archive, error)) {
        return;
    }
    const UpdateOutcome outcome = InstallArchive(archive, name);
    result.archives.emplace_back(outcome, upper);
    if (outcome == UpdateOutcome::Installed || outcome == UpdateOutcome::UpToDate) {
        log.MarkInstalled(logName);
    }
}

// The RAR archive that the ZIP file wraps, unpacked into the temporary
// folder; empty when the ZIP does not hold it.
std::string UpdateInstaller::UnpackZip(const std::string& zipPath, const std::string& name) {
    feedback_.ShowLabel(kScanning + name);
    const std::string unpackFolder = tempDir_ + kUnpackFolder;
    MakeFolders(unpackFolder, 0700);
    const std::string inner = name.substr(0, name.size() - 4) + ".qvu";
    // A copy that an earlier ZIP left must not stand in for this one's.
    std::error_code error;
    for (auto old = FindFileNoCase(unpackFolder, inner);
         old && std::filesystem::remove(unpackFolder + *old, error);
         old = FindFileNoCase(unpackFolder, inner)) {
    }
    ExtractUpdateMembers(zipPath, unpackFolder);
    const auto found = FindFileNoCase(unpackFolder, inner);
    return found ? unpackFolder + *found : std::string();
}

// One pass over the data: the entries that bring something newer are
// unpacked into a staging folder beside the modules, the others are only
// tested, and the staged files take their places only once every entry of
// the archive has passed its check. A damaged archive so writes nothing, and
// each module is replaced by a rename, whole or not at all.
UpdateOutcome UpdateInstaller::InstallArchive(const std::string& archive, const std::string& name) {
    feedback_.ShowLabel(language_.LangFormat(1052, name));
    rar_.ArchiveName = archive;
    ListArchive();
    if (!errors_.empty()) {
        return Failed(UpdateOutcome::TestFailed, name);
    }
    if (RefuseProgramFiles()) {
        return Failed(UpdateOutcome::ExtractionFailed, name);
    }
    const auto [newer, older] = SplitByAge();
    if (!older.empty() && !TestOnly(older)) {
        return Failed(UpdateOutcome::TestFailed, name);
    }
    if (newer.empty()) {
        return UpdateOutcome::UpToDate;
    }
    feedback_.ShowLabel(language_.LangFormat(1053, name));
    const std::string staging = programDir_ + kStagingFolder;
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);  // what a killed run left
    const UpdateOutcome outcome = StageAndMove(newer, staging);
    std::filesystem::remove_all(staging, ignored);
    return outcome == UpdateOutcome::Installed ? outcome : Failed(outcome, name);
}

void UpdateInstaller::ListArchive() {
    archiveFiles_.clear();
    errors_.clear();
    rar_.List();
}

// The files whose place below the program directory holds nothing or an
// older file, and the others; as the archive component's "newer" rule has it.
std::pair<std::vector<std::string>, std::vector<std::string>> UpdateInstaller::SplitByAge() const {
    const TargetFolder program(programDir_);
    std::vector<std::string> newer;
    std::vector<std::string> older;
    for (const RARHeaderData& file : archiveFiles_) {
        const auto parts = SafePathParts(file.FileName);
        const auto onDisk = parts ? program.FileDosTime(*parts) : std::nullopt;
        const auto age = onDisk ? static_cast<std::int32_t>(*onDisk) : -1;
        (age < static_cast<std::int32_t>(file.FileTime) ? newer : older).push_back(file.FileName);
    }
    return {newer, older};
}

bool UpdateInstaller::TestOnly(const std::vector<std::string>& names) {
    rar_.FilesToTest.Clear();
    for (const std::string& file : names) {
        rar_.FilesToTest.Add(file);
    }
    return rar_.Test();
}

UpdateOutcome UpdateInstaller::StageAndMove(const std::vector<std::string>& names,
                                            const std::string& staging) {
    rar_.TargetDir = staging;
    rar_.FilesToExtract.Clear();
    for (const std::string& file : names) {
        rar_.FilesToExtract.Add(file);
    }
    if (!rar_.Extract()) {
        const bool damaged = std::any_of(errors_.begin(), errors_.end(), [](int code) {
            return code != kRarCreateError && code != kRarWriteError && code != kRarCloseError;
        });
        return damaged && !handlers_.Cancelled() ? UpdateOutcome::TestFailed
                                                 : UpdateOutcome::ExtractionFailed;
    }
    const TargetFolder program(programDir_);
    for (const std::string& file : names) {
        const PathParts parts = *SafePathParts(file);
        const std::string path = Joined(parts);
        if (!program.MakeFolder(PathParts(parts.begin(), parts.end() - 1)) ||
            std::rename((staging + path).c_str(), (programDir_ + path).c_str()) != 0) {
            feedback_.ShowError("cannot install " + path + ": " + std::strerror(errno));
            return UpdateOutcome::ExtractionFailed;
        }
    }
    return UpdateOutcome::Installed;
}

UpdateOutcome UpdateInstaller::Failed(UpdateOutcome outcome, const std::string& name) {
    feedback_.ShowAbortError(
        language_.LangFormat(outcome == UpdateOutcome::TestFailed ? 1048 : 1047, name));
    return outcome;
}

// An archive that would replace a program refuses as a whole: it writes
// nothing, since its other files are as little to be trusted.
bool UpdateInstaller::RefuseProgramFiles() {
    for (const RARHeaderData& file : archiveFiles_) {
        if (const auto refusal = ProgramFileRefusal(programDir_, file.FileName)) {
            feedback_.ShowError(*refusal);
            return true;
        }
    }
    return false;
}

}  // namespace qvl
