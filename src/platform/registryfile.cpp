/*
 * Reads and writes one root's REGEDIT4 file. Load parses without a lock and takes the lock file
 * only to move a damaged file aside. Update takes the lock, clears leftover temporary files and
 * loads the file again. It then replays the changes and replaces the file through
 * WriteFileAtomically only when the tree differs. Notices go through one process-wide handler.
 */
#include "platform/registryfile.h"

#include <stdio.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/atomicfile.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/filelock.h"
#include "platform/folders.h"
#include "platform/regeditformat.h"

namespace qvl {
namespace {

void NoticeToStderr(const std::string& notice) {
    std::cerr << notice << '\n';
}

std::function<void(const std::string&)>& NoticeHandler() {
    // One handler serves the whole process and is shared by every RegistryFile; as a
    // function-local static, it is made on first use.
    static std::function<void(const std::string&)> handler = NoticeToStderr;
    return handler;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    // Year, month and day, then hour, minute and second after a dash, so copies moved aside sort
    // by time.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

RegistryFile::RegistryFile(std::string folder, std::string rootName)
    : folder_(WithTrailingSlash(std::move(folder))),
      rootName_(std::move(rootName)),
      path_(PathIn(folder_, rootName_)) {}

std::string RegistryFile::PathIn(const std::string& folder, const std::string& rootName) {
    return WithTrailingSlash(folder) + rootName + ".reg";
}

void RegistryFile::SetNoticeHandler(std::function<void(const std::string&)> handler) {
    NoticeHandler() = handler ? std::move(handler) : NoticeToStderr;
}

bool RegistryFile::ReadText(std::string& text) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // A missing file is not a fault: it reads as an empty tree.
        if (errno == ENOENT) {
            return false;
        }
        throw IoError("Cannot open " + path_ + ": " + std::strerror(errno));
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        throw IoError("Cannot read " + path_);
    }
    text = buffer.str();
    return true;
}

bool RegistryFile::Parse(RegistryKey& root, std::string& error) const {
    std::string text;
    root = RegistryKey();
    // A missing file counts as success, with root left empty.
    return !ReadText(text) || ParseRegedit(text, rootName_, root, error);
}

RegistryKey RegistryFile::Load() const {
    // Readers need no lock: the file is only ever replaced by a rename, so a
    // reader sees a whole version. Only a damaged file needs the lock, to move
    // it aside once.
    RegistryKey root;
    std::string error;
    if (Parse(root, error)) {
        return root;
    }
    // Another process may have rewritten or moved the file while this one waited, so LoadLocked
    // parses it again under the lock.
    FileLock lock(folder_ + rootName_ + ".lock");
    return LoadLocked();
}

RegistryKey RegistryFile::LoadLocked() const {
    RegistryKey root;
    std::string error;
    if (Parse(root, error)) {
        return root;
    }
    // The time in the name lets copies damaged at different times sit side by side.
    const std::string aside = path_ + ".damaged-" + TimeStamp();
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        throw IoError("The settings file " + path_ + " is damaged (" + error +
                      ") and cannot be moved aside: " + std::strerror(errno));
    }
    NoticeHandler()("The settings file " + path_ + " is damaged (" + error + "). It was kept as " +
                    aside + "; the program goes on with default settings.");
    return RegistryKey();
}

void RegistryFile::RemoveStaleTemporaries() const {
    // Under the lock no one is writing, so any temporary file is left over
    // from a writer that was killed.
    const std::string prefix = std::filesystem::path(AtomicTempPrefix(path_)).filename().string();
    std::error_code error;
    // Any error while reading the folder ends the sweep quietly, since leftovers are only tidied
    // here.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::filesystem::remove(it->path(), error);
        }
    }
}

RegistryKey RegistryFile::Update(const std::vector<RegistryChange>& changes) const {
    // The folder must exist before the lock file can be made in it.
    MakeFolders(folder_, 0700);
    FileLock lock(folder_ + rootName_ + ".lock");
    RemoveStaleTemporaries();
    // Loaded under the lock, so the changes land on the latest version and no other writer can
    // slip in between.
    RegistryKey root = LoadLocked();
    const RegistryKey before = root;
    for (const RegistryChange& change : changes) {
        change.ApplyTo(root);
    }
    // Writing the same values again (every save of unchanged settings) would
    // only wait for the disk.
    std::error_code error;
    // A file that does not exist yet is still written, even when the changes leave the tree as it
    // was.
    if (!(root == before) || !std::filesystem::exists(path_, error)) {
        WriteFileAtomically(path_, FormatRegedit(root, rootName_));
    }
    return root;
}

}  // namespace qvl
