/*
 * Replays the removal lines of an uninstall log. Act routes each key to a handler, which checks
 * the value against what an installation may own before deleting; a refused line is recorded with
 * a reason through Skip. Lines act in order: RootKey sets the root for the RemoveKey lines after
 * it. An UninstallAsk answered No, or UninstallDone, ends the run with its status.
 */
#include "setup/uninstaller.h"

#include <unistd.h>

#include <array>
#include <optional>

#include "common/casefold.h"
#include "common/dosdatetime.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/folders.h"
#include "platform/registrykey.h"
#include "rar/targetfolder.h"
#include "setup/confinedpath.h"
#include "setup/setupkeys.h"

namespace qvl {
namespace {

bool IsDecimal(const std::string& text) {
    // Rejects "", "+5" and "1.0"; accepts up to 20 digits.
    return !text.empty() && text.size() <= 20 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

bool SameKey(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = SplitKeyPath(a);
    const std::vector<std::string> y = SplitKeyPath(b);
    // Parts are compared with EqualsFoldAZ, so keys differing only in letter case match; a
    // different number of parts never does.
    if (x.size() != y.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!EqualsFoldAZ(x[i], y[i])) {
            return false;
        }
    }
    return true;
}

// The part of an absolute path below the folder, when there is one and it
// cannot climb out again.
std::optional<std::string> BelowFolder(const std::string& folder, const std::string& path) {
    const std::string base = WithTrailingSlash(folder);
    // The trailing slash stops "/opt/app" from matching "/opt/apple/x". A path no longer than the
    // base, such as the folder itself, gives nullopt. "/opt/app/sub/" gives "sub", which
    // SafePathParts must then accept.
    if (path.size() <= base.size() || path.compare(0, base.size(), base) != 0) {
        return std::nullopt;
    }
    std::string rest = path.substr(base.size());
    if (!rest.empty() && rest.back() == '/') {
        rest.pop_back();
    }
    return SafePathParts(rest) ? std::optional<std::string>(rest) : std::nullopt;
}

// A submenu's folder: one level below the applications folder.
bool IsMenuGroupFolder(const std::string& folder) {
    const std::optional<std::string> rest = BelowFolder(ApplicationsDir(), folder);
    // No slash in the rest means exactly one level down, and that folder must exist as a real
    // folder.
    return rest && rest->find('/') == std::string::npos && IsRealFolder(ApplicationsDir() + *rest);
}

bool IsEntryFolder(const std::string& folder) {
    const std::array<std::string, 4> folders = {DesktopDir(), ApplicationsDir(),
                                                DesktopDirectoriesDir(), MergedMenusDir()};
    for (const std::string& known : folders) {
        // An exact text comparison, so a folder written in another form does not match here.
        if (folder == known) {
            return true;
        }
    }
    return IsMenuGroupFolder(folder);
}

bool HasEntryExtension(const std::string& name) {
    for (const char* extension : {".desktop", ".directory", ".menu"}) {
        const std::string tail = extension;
        // The name must be longer than the extension, so ".desktop" alone is refused; the
        // comparison is case-sensitive.
        if (name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
            return true;
        }
    }
    return false;
}

// The folders of keys that the installation made on the way to its own go
// with it once nothing else is in them.
void PruneEmptyParents(Registry& registry, const std::string& key) {
    std::vector<std::string> parts = SplitKeyPath(key);
    // The key itself is dropped first, then each ancestor is tried from the deepest up:
    // "Software\A\B" tries "Software\A\", then "Software\". The first one that cannot be opened or
    // still holds values or subkeys stops the walk.
    for (parts.pop_back(); !parts.empty(); parts.pop_back()) {
        std::string path;
        for (const std::string& part : parts) {
            path += part + "\\";
        }
        if (!registry.OpenKey(path, false) || !registry.ValueNames().empty() ||
            !registry.KeyNames().empty()) {
            return;
        }
        registry.DeleteKey(path);
    }
}

}  // namespace

Uninstaller::Uninstaller(SetupState& state, SetupPrompter& prompter, std::string logPath)
    : state_(state), prompter_(prompter), logPath_(std::move(logPath)) {}

bool Uninstaller::Act(const std::string& key, const std::string& value) {
    if (key == "UninstallAsk") {
        Ask(value);
    } else if (key == "UninstallName") {
        // Only for the list of installed programs.
    } else if (key == "RemoveFile") {
        RemoveFile(value);
    } else if (key == "RemoveDir") {
        RemoveDir(value);
    } else if (key == "RootKey") {
        // Any value but HKEY_LOCAL_MACHINE, including an empty one, selects the current user.
        root_ =
            value == "HKEY_LOCAL_MACHINE" ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    } else if (key == "RemoveKey") {
        RemoveKey(value);
    } else if (key == "RemoveLink") {
        RemoveLink(value);
    } else if (key == "UninstallDone") {
        Done(value);
    } else {
        return false;
    }
    return true;
}

void Uninstaller::Skip(const std::string& key, const std::string& value, const char* why) {
    skipped_.push_back(key + "=" + value + ": " + why);
}

void Uninstaller::RemoveFile(const std::string& value) {
    const std::size_t first = value.find(':');
    const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    // The value is "name:size:age", split at its first two colons: "bin/app:120:42" gives the name
    // "bin/app". Without two colons, or with a non-decimal size or age, the line is skipped.
    if (second == std::string::npos || !IsDecimal(value.substr(first + 1, second - first - 1)) ||
        !IsDecimal(value.substr(second + 1))) {
        Skip("RemoveFile", value, "not a name, size and age");
        return;
    }
    const std::string name = NormaliseSeparators(value.substr(0, first));
    const std::optional<std::string> path = PathInside(state_.scriptDir, name);
    if (!path) {
        Skip("RemoveFile", value, "outside the installation");
        return;
    }
    // The size is only checked for digits. What decides the removal is an exact match of the
    // file's DOS date and time with this age.
    const unsigned long long age = std::stoull(value.substr(second + 1));
    // A file changed since it was installed is the user's now.
    if (IsPlainFile(*path) && FileDosDateTime(*path) == age && ::unlink(path->c_str()) == 0) {
        // Reached only after the unlink succeeded.
        RemoveEmptyFolders(name);
    }
}

// The folders an archive made for its files go with their last file; the
// script folder itself waits for its own line.
void Uninstaller::RemoveEmptyFolders(const std::string& name) {
    std::string folder = name;
    // "a/b/c.txt" tries "a/b", then "a", stopping at the first rmdir that fails, such as on a
    // folder still holding files. The check slash > 0 stops before the empty part left of a
    // leading slash.
    for (std::size_t slash = folder.rfind('/'); slash != std::string::npos && slash > 0;
         slash = folder.rfind('/')) {
        folder.resize(slash);
        if (::rmdir(JoinPath(state_.scriptDir, folder).c_str()) != 0) {
            return;
        }
    }
}

void Uninstaller::RemoveDir(const std::string& value) {
    const std::string folder = WithTrailingSlash(NormaliseSeparators(value));
    // Trailing slashes on both sides make "/opt/app" and "/opt/app/" equal. The accepted folders
    // are the script folder, a safe folder below it and a submenu folder. rmdir removes only empty
    // folders, and its result is ignored.
    if (folder != WithTrailingSlash(state_.scriptDir) && !BelowFolder(state_.scriptDir, folder) &&
        !IsMenuGroupFolder(folder)) {
        Skip("RemoveDir", value, "not a folder of the installation");
        return;
    }
    ::rmdir(folder.c_str());
}

void Uninstaller::RemoveKey(const std::string& value) {
    if (!SameKey(value, kSettingsKey) && !SameKey(value, kUninstallKey)) {
        Skip("RemoveKey", value, "not a key of the program");
        return;
    }
    try {
        // A fresh Registry under the current root_. An IoError from deleting, pruning or flushing
        // turns the line into a skip with its message.
        Registry registry(root_);
        registry.DeleteKey(value);
        PruneEmptyParents(registry, value);
        registry.Flush();
    } catch (const IoError& error) {
        Skip("RemoveKey", value, error.what());
    }
}

void Uninstaller::RemoveLink(const std::string& value) {
    const std::string path = NormaliseSeparators(value);
    const std::size_t slash = path.rfind('/');
    // "/home/u/Desktop/app.desktop" splits into the folder "/home/u/Desktop/" and the name
    // "app.desktop".
    if (path.empty() || path[0] != '/' || slash == std::string::npos ||
        !SafePathParts(path.substr(1)) || !IsEntryFolder(path.substr(0, slash + 1)) ||
        !HasEntryExtension(path.substr(slash + 1))) {
        Skip("RemoveLink", value, "not a desktop or menu entry");
        return;
    }
    // A missing entry, or one that is not a plain file, is left without a note.
    if (IsPlainFile(path)) {
        ::unlink(path.c_str());
    }
}

void Uninstaller::Ask(const std::string& question) {
    // A Yes lets the replay go on and is not stored.
    if (!prompter_.AskYesNo(question)) {
        ended_ = true;
        status_ = 1;
    }
}

// Removes the log, the script folder if it is now empty, and the copied uninstaller and its
// folder, then shows the message. The status is 0 whatever those calls return.
void Uninstaller::Done(const std::string& message) {
    ::unlink(logPath_.c_str());
    ::rmdir(state_.scriptDir.c_str());
    // The uninstaller's copy serves only the installation just removed; a
    // running program may be unlinked here.
    ::unlink((WindowsDir() + "qvlsetup").c_str());
    ::rmdir(WindowsDir().c_str());
    prompter_.ShowMessage(state_.application, message);
    ended_ = true;
    status_ = 0;
}

}  // namespace qvl
