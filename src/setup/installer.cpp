/*
 * Carries out an installation from a SetupState. Copy creates the destination, opens the setup
 * log, removes listed old files, copies or extracts every checked group's entries, and finally
 * copies the setup program into WindowsDir. WriteRegistry stores the settings and the uninstall
 * command, and Integrate writes the desktop, menu and group entries, then closes the log. Every
 * file placed, key written and entry made is logged as a line for the uninstaller. Copy must run
 * first and Integrate last, since the others write to the log that Copy opens and Integrate
 * resets.
 */
#include "setup/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "common/dosdatetime.h"
#include "common/filedescriptor.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "rar/targetfolder.h"
#include "setup/confinedpath.h"
#include "setup/desktopshortcuts.h"
#include "setup/installerror.h"
#include "setup/setupkeys.h"

namespace qvl {
namespace {

// Size in bytes of the buffer each file copy reads into.
constexpr std::size_t kCopyBuffer = 512000;

// Thrown inside the copy when the user cancels; the copy returns false.
struct Cancelled {};

std::string BaseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// A name for one level of a folder or file of ours: nothing that climbs or
// nests.
bool IsSingleName(const std::string& name) {
    // The name must have exactly one part and no backslash: "Viewer" passes, while "a/b", ".." and
    // "a\b" fail.
    const auto parts = SafePathParts(name);
    return parts && parts->size() == 1 && name.find('\\') == std::string::npos;
}

}  // namespace

Installer::Installer(const SetupState& state, InstallProgress& progress, std::string setupProgram)
    : state_(state), progress_(progress), setupProgram_(std::move(setupProgram)) {
    rar_.OnExtracting = [this](TRAR&, const RARHeaderData& file) {
        // Before TRAR writes an entry, an existing read-only regular file at its place under dest
        // gets owner write permission so it can be overwritten. Names that lead out of dest, and
        // links, are left alone.
        if (const auto path = PathInside(state_.dest, file.FileName)) {
            struct stat info {};
            if (::lstat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                (info.st_mode & S_IWUSR) == 0) {
                ::chmod(path->c_str(), (info.st_mode & 07777) | S_IWUSR);
            }
        }
        // The size is kept because OnProcessData only receives the position.
        currentSize_ = static_cast<std::int64_t>(file.UnpSize);
        progress_.File(file.FileName);
        progress_.FileProgress(0, currentSize_);
    };
    rar_.OnProcessData = [this](TRAR&, const unsigned char*, int, int position) {
        progress_.FileProgress(position, currentSize_);
        // The header defines a negative return as cancelling the operation, which is how Cancel
        // reaches a running extraction.
        return cancelled_ ? -1 : 0;
    };
    rar_.OnExtract = [this](TRAR&, const RARHeaderData& file, bool) {
        // Folder entries are neither counted nor logged.
        if ((file.Flags & kRarDirectory) != 0) {
            return;
        }
        // The result flag is not consulted: the entry is counted and logged with its stored size
        // and DOS time either way.
        copied_ += static_cast<std::int64_t>(file.UnpSize);
        progress_.Total(copied_, selected_);
        log_->RemoveFile(file.FileName, file.UnpSize, file.FileTime);
    };
}

std::string Installer::LogPath() const {
    return JoinPath(state_.dest, "setup.log");
}

void Installer::Cancel() {
    // cancelled_ is polled by CopyData and OnProcessData, while Stop makes TRAR abort before its
    // next entry. Stop is atomic, so it may be set from another thread.
    cancelled_ = true;
    rar_.Stop = true;
}

bool Installer::Copy() {
    try {
        MakeFolders(state_.dest, 0755);
        // The log lives inside the destination, so the destination must exist before the log is
        // opened.
        log_.emplace(LogPath());
    } catch (const IoError& error) {
        throw InstallError(error.what(), false);
    }
    log_->Line("Application", state_.uiApplication);
    log_->Line("UninstallAsk", state_.uiAsk);
    log_->Line("UninstallName", state_.uiName);
    copied_ = 0;
    // This is the total that the overall progress is measured against.
    selected_ = state_.SelectedBytes();
    for (const std::string& name : state_.deletes) {
        // Only plain files that resolve inside dest are removed; links and names that lead out are
        // skipped, and unlink failures are ignored.
        if (const auto path = PathInside(state_.dest, name); path && IsPlainFile(*path)) {
            ::unlink(path->c_str());
        }
    }
    try {
        for (const ComponentGroup& group : state_.groups) {
            if (!group.checked) {
                continue;
            }
            progress_.Group(TextsFor(state_.language).copying + group.name);
            for (const std::string& entry : group.entries) {
                CopyEntry(entry);
            }
        }
        // The setup program is copied last, as "qvlsetup", which is the program the uninstall
        // string and the uninstall shortcut run.
        MakeFolders(WindowsDir(), 0755);
        CopyFileLogged(setupProgram_, WindowsDir() + "qvlsetup");
    } catch (const Cancelled&) {
        return false;
    } catch (const IoError& error) {
        throw InstallError(error.what(), false);
    }
    return true;
}

void Installer::CopyEntry(const std::string& entry) {
    // An "@" entry is an archive, extracted into dest; any other entry is a top-level file copied
    // under the same name.
    if (!entry.empty() && entry[0] == '@') {
        Extract(entry);
    } else {
        CopyFileLogged(JoinPath(state_.source, entry), JoinPath(state_.dest, entry));
    }
}

void Installer::Extract(const std::string& entry) {
    rar_.ArchiveName = JoinPath(state_.source, entry.substr(1));
    rar_.TargetDir = state_.dest;
    const bool ok = rar_.Extract();
    // Cancellation is checked before ok, so a cancelled run ends as Cancelled whatever Extract
    // returned.
    if (cancelled_) {
        throw Cancelled{};
    }
    if (!ok) {
        throw InstallError(kErrorExtracting + entry, true);
    }
}

void Installer::CopyFileLogged(const std::string& source, const std::string& target) {
    const SetupTexts& texts = TextsFor(state_.language);
    progress_.File(BaseName(source));
    progress_.FileProgress(0, 0);
    const FileDescriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // fstat on the opened descriptor describes the file actually being read, and anything that is
    // not a regular file is refused.
    if (!from.Valid() || ::fstat(from.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw InstallError(texts.failedToOpen + source, false);
    }
    // O_NOFOLLOW refuses a link at the target, and O_TRUNC overwrites an existing file. The
    // source's permission bits apply only when the file is created.
    FileDescriptor to(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                             info.st_mode & 0777));
    if (!to.Valid()) {
        throw InstallError(texts.failedToWrite + target, false);
    }
    const bool complete = CopyData(from.Get(), to.Get(), target, info.st_size);
    // The copy keeps the source's access and modification times, and these are set before the
    // descriptor is closed.
    const timespec times[2] = {info.st_atim, info.st_mtim};
    if (::futimens(to.Get(), times) != 0 || !to.Close()) {
        throw InstallError(texts.failedToWrite + target, false);
    }
    // A file cut short by Cancel is logged as well, so that uninstalling
    // removes it.
    struct stat copy {};
    ::lstat(target.c_str(), &copy);
    log_->RemoveFile(BaseName(target), static_cast<std::uint64_t>(copy.st_size),
                     FileDosDateTime(target));
    if (!complete) {
        throw Cancelled{};
    }
}

// Returns true at end of file, or false right after a chunk once cancelled. Read errors and failed
// writes throw InstallError.
bool Installer::CopyData(int from, int to, const std::string& target, std::int64_t size) {
    std::vector<char> buffer(kCopyBuffer);
    std::int64_t done = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw InstallError(TextsFor(state_.language).failedToOpen + target, false);
        }
        if (got == 0) {
            return true;
        }
        // write may take fewer bytes than asked, so the loop runs until the whole chunk is out.
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::write(to, buffer.data() + put, got - put);
            if (written <= 0 && errno != EINTR) {
                throw InstallError(TextsFor(state_.language).failedToWrite + target, false);
            }
            put += written > 0 ? written : 0;
        }
        done += got;
        copied_ += got;
        progress_.FileProgress(done, size);
        progress_.Total(copied_, selected_);
        // Cancellation is checked only after a full chunk has been written, so the partial file
        // holds whole chunks.
        if (cancelled_) {
            return false;
        }
    }
}

std::vector<std::string> Installer::WriteRegistry() {
    std::vector<std::string> failures;
    try {
        Registry user(RegistryRoot::CurrentUser);
        user.OpenKey(kSettingsKey, true);
        user.WriteString("InstDir", state_.dest);
        // A source path containing "cdstart" is also stored as AltModDir.
        if (state_.source.find("cdstart") != std::string::npos) {
            user.WriteString("AltModDir", state_.source);
        }
        user.WriteString("Language-Module", state_.language == SetupLanguage::Deutsch
                                                ? "lang_ger.qvm"
                                                : "lang_eng.qvm");
        user.CloseKey();
        Registry machine(RegistryRoot::LocalMachine);
        machine.OpenKey(kUninstallKey, true);
        machine.WriteString("DisplayName", state_.uiName);
        // The uninstall command is the quoted program path followed by this installation's log
        // path.
        machine.WriteString("UninstallString", "\"" + WindowsDir() + "qvlsetup\" " + LogPath());
        machine.CloseKey();
    } catch (const IoError& error) {
        failures.push_back(error.what());
    }
    // These lines are logged even after a registry failure, so the uninstaller still removes the
    // folder and both keys.
    log_->Line("RemoveDir", state_.dest);
    log_->Line("RootKey", "HKEY_CURRENT_USER");
    log_->Line("RemoveKey", kSettingsKey);
    log_->Line("RootKey", "HKEY_LOCAL_MACHINE");
    log_->Line("RemoveKey", kUninstallKey);
    return failures;
}

void Installer::Shortcut(std::vector<std::string>& failures,
                         const std::string& pathWithoutExtension, const std::string& target,
                         ShortcutKind kind, const std::vector<std::string>& arguments) {
    std::error_code error;
    // Shortcuts are made only for targets that are regular files, following links; a missing
    // target is skipped without a failure.
    if (!std::filesystem::is_regular_file(target, error)) {
        return;
    }
    const std::string path = pathWithoutExtension + ".desktop";
    try {
        WriteShortcut(path, BaseName(pathWithoutExtension), target, kind, arguments);
        log_->Line("RemoveLink", path);
        groupEntries_.push_back(path);
    } catch (const IoError& failure) {
        failures.push_back(failure.what());
    }
}

void Installer::MenuGroup(std::vector<std::string>& failures) {
    const SetupTexts& texts = TextsFor(state_.language);
    const std::string& name = state_.programGroup;
    if (!IsSingleName(name)) {
        failures.push_back("Cannot make the program group \"" + name + "\": not a folder name");
        return;
    }
    const std::string folder = ApplicationsDir() + name + "/";
    ::mkdir(folder.c_str(), 0755);
    // Cleared so that the desktop and menu shortcuts made earlier by MakeEntries are not listed in
    // the group.
    groupEntries_.clear();
    const std::string viewer = JoinPath(state_.dest, "qvl98");
    Shortcut(failures, folder + state_.linkName, viewer, ShortcutKind::Run, {});
    Shortcut(failures, folder + texts.faqLink, JoinPath(state_.dest, "faq_ger.txt"),
             ShortcutKind::Open, {});
    // The uninstall shortcut runs qvlsetup with the log path as its argument.
    Shortcut(failures, folder + texts.uninstallPrefix + state_.linkName + texts.uninstallSuffix,
             WindowsDir() + "qvlsetup", ShortcutKind::Run, {LogPath()});
    // The menus know an entry in a subfolder by the folder's name, a dash
    // and the file's name.
    std::vector<std::string> ids;
    for (const std::string& entry : groupEntries_) {
        // For example, group "QVL" and "/…/QVL/Viewer.desktop" give the id "QVL-Viewer.desktop".
        ids.push_back(name + "-" + BaseName(entry));
    }
    const std::string directory = DesktopDirectoriesDir() + name + ".directory";
    const std::string menu = MergedMenusDir() + name + ".menu";
    try {
        MakeFolders(DesktopDirectoriesDir(), 0755);
        MakeFolders(MergedMenusDir(), 0755);
        WriteMenuGroup(directory, menu, name, ids);
        log_->Line("RemoveLink", directory);
        log_->Line("RemoveLink", menu);
    } catch (const IoError& failure) {
        failures.push_back(failure.what());
    }
    // The group folder is logged for removal even when the menu files failed.
    log_->Line("RemoveDir", folder);
}

std::vector<std::string> Installer::Integrate(const IntegrationChoice& choice) {
    std::vector<std::string> failures;
    // Nothing is made when no choice is set, but the log is still finished and closed.
    if (choice.desktop || choice.menu || choice.group) {
        MakeEntries(choice, failures);
    }
    log_->Line("UninstallDone", state_.uiDone);
    // Resetting closes the log, so no method that writes to it may be called after Integrate.
    log_.reset();
    return failures;
}

void Installer::MakeEntries(const IntegrationChoice& choice, std::vector<std::string>& failures) {
    // The link name becomes a file name in the desktop and applications folders, so it must be a
    // single name.
    if (!IsSingleName(state_.linkName)) {
        failures.push_back("Cannot make the entries named \"" + state_.linkName +
                           "\": not a file name");
        return;
    }
    const std::string viewer = JoinPath(state_.dest, "qvl98");
    if (choice.desktop) {
        // The desktop folder is not created; it must already exist as a real folder.
        if (IsRealFolder(DesktopDir())) {
            Shortcut(failures, DesktopDir() + state_.linkName, viewer, ShortcutKind::Run, {});
        } else {
            failures.push_back("There is no desktop folder " + DesktopDir());
        }
    }
    try {
        // The applications folder serves both the menu entry and the group. If it cannot be made,
        // the failure is recorded and both steps are still tried.
        MakeFolders(ApplicationsDir(), 0755);
    } catch (const IoError& failure) {
        failures.push_back(failure.what());
    }
    if (choice.menu) {
        Shortcut(failures, ApplicationsDir() + state_.linkName, viewer, ShortcutKind::Run, {});
    }
    if (choice.group) {
        MenuGroup(failures);
    }
}

}  // namespace qvl
