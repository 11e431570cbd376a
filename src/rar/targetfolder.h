// The only way archive entries reach the disk: regular files and folders,
// strictly below one folder, without following any link found on the way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/filedescriptor.h"
#include "rar/rarerrors.h"

namespace qvl {

using PathParts = std::vector<std::string>;
// An open folder, shared by the files being written in it.
using FolderHandle = std::shared_ptr<const FileDescriptor>;

// Splits a stored name ("\" or "/" between folders) into its parts; nothing
// for a name that could leave the folder or means nothing: absolute, with a
// drive letter, with an empty, "." or ".." part.
std::optional<PathParts> SafePathParts(std::string_view storedName);

class TargetFolder {
  public:
    // Creates the folder when it is missing. Valid() says whether it could be
    // opened; an empty path means the current folder.
    explicit TargetFolder(const std::string& path);

    bool Valid() const { return root_->Valid(); }

    // A file being written under a temporary name beside its final place. It
    // takes that place only through Commit; otherwise it is removed, so a
    // failed entry never replaces a good file.
    class PendingFile {
      public:
        PendingFile(FolderHandle folder, std::string tempName, std::string finalName,
                    FileDescriptor file);
        ~PendingFile();
        PendingFile(PendingFile&&) noexcept = default;
        PendingFile& operator=(PendingFile&&) = delete;

        bool Write(const void* data, std::size_t size);
        // Sets the time, closes and renames into place; 0 on success, else
        // the component's error code for a failed close or rename.
        int Commit(std::uint32_t dosTime);

      private:
        FolderHandle folder_;
        std::string tempName_;
        std::string finalName_;
        FileDescriptor file_;
    };

    // Nothing when a folder on the way cannot be made or is a link, or the
    // temporary file cannot be created.
    std::optional<PendingFile> CreateFile(const PathParts& parts) const;
    bool MakeFolder(const PathParts& parts) const;
    // The DOS time of the file at parts, or nothing when there is no regular
    // file there (links are not followed).
    std::optional<std::uint32_t> FileDosTime(const PathParts& parts) const;

  private:
    // The folder that the first count parts lead to; nothing when one of them
    // is missing (with create off), cannot be made, or is not a real folder.
    FolderHandle OpenFolders(const PathParts& parts, std::size_t count, bool create) const;

    FolderHandle root_;
    // Entries of one folder come one after the other: the folder opened last
    // is kept for the next.
    mutable PathParts lastPath_;
    mutable FolderHandle lastFolder_;
};

}  // namespace qvl
