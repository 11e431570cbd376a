#include "viewer/updates/updateinstaller.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "common/casefold.h"
#include "common/dosdatetime.h"
#include "common/paths.h"
#include "platform/folders.h"
#include "viewer/updates/programfiles.h"
#include "viewer/updates/updatezip.h"

namespace qvl {
namespace {

constexpr const char* kLastFolderValue = "LastUpgrDir";
constexpr const char* kScanning = "Scanning: ";
constexpr const char* kUnpackFolder = "QVL_RAR.TMP/";

bool IsUpdateArchive(const std::string& upperName) {
    for (const char* mark : {".QVU", "_QVU", ".ZIP"}) {
        if (upperName.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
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
    rar_.OnTesting = [this](TRAR&, const RARHeaderData& header) {
        if (!(header.Flags & kRarDirectory)) {
            archiveFiles_.push_back(header.FileName);
        }
    };
    rar_.OnExtract = [this](TRAR&, const RARHeaderData& header, bool written) {
        if (written && !(header.Flags & kRarDirectory)) {
            ++filesWritten_;
        }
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

UpdateOutcome UpdateInstaller::InstallArchive(const std::string& archive, const std::string& name) {
    feedback_.ShowLabel(language_.LangFormat(1052, name));
    rar_.ArchiveName = archive;
    rar_.TargetDir = programDir_;
    rar_.FilesToTest.Clear();
    archiveFiles_.clear();
    if (!rar_.Test()) {
        feedback_.ShowAbortError(language_.LangFormat(1048, name));
        return UpdateOutcome::TestFailed;
    }
    feedback_.ShowLabel(language_.LangFormat(1053, name));
    rar_.FilesToExtract.Clear();
    filesWritten_ = 0;
    if (RefuseProgramFiles() || !rar_.ExtractNewer()) {
        feedback_.ShowAbortError(language_.LangFormat(1047, name));
        return UpdateOutcome::ExtractionFailed;
    }
    return filesWritten_ > 0 ? UpdateOutcome::Installed : UpdateOutcome::UpToDate;
}

// An archive that would replace a program refuses as a whole: it writes
// nothing, since its other files are as little to be trusted.
bool UpdateInstaller::RefuseProgramFiles() {
    for (const std::string& file : archiveFiles_) {
        if (const auto refusal = ProgramFileRefusal(programDir_, file)) {
            feedback_.ShowError(*refusal);
            return true;
        }
    }
    return false;
}

}  // namespace qvl
