/*
 * Builds a ZIP archive of a folder with libarchive. Members walks the tree without following links
 * and sorts the relative paths. WriteFolderZip then opens a writer on a ".part" file beside the
 * target, and AddMember writes each entry's header while WriteData streams a regular file's bytes
 * in 64 KiB reads. Every libarchive status goes through Check, which turns failures into IoError.
 * PartialFile unlinks the temporary file on every way out, unless Keep was called after the final
 * rename succeeded.
 */
#include "rar/zipwriter.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/filedescriptor.h"
#include "common/ioerror.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;
using Entry = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// Removes the temporary archive unless it was renamed into place.
class PartialFile {
  public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    // Keep empties the path, which is what stops this unlink once the archive has been renamed
    // into place.
    ~PartialFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    std::string path_;
};

void Check(archive* writer, int status, const std::string& zipPath) {
    // In libarchive, ARCHIVE_WARN and ARCHIVE_OK pass here; only the lower codes, ARCHIVE_FAILED
    // and ARCHIVE_FATAL, throw.
    if (status < ARCHIVE_WARN) {
        const char* text = archive_error_string(writer);
        throw IoError("Cannot write " + zipPath + ": " + (text ? text : "unknown error"));
    }
}

// The regular files and folders below `folder`, relative to it, sorted.
std::vector<fs::path> Members(const std::string& folder) {
    std::vector<fs::path> members;
    std::error_code error;
    // With the error_code form, a failure to open the folder or to step to the next entry ends the
    // loop, and it is reported once the loop is over.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // symlink_status describes the link itself, so a link to a file or folder is neither a
        // regular file nor a directory and is skipped.
        const fs::file_status status = it->symlink_status();
        if (fs::is_regular_file(status) || fs::is_directory(status)) {
            members.push_back(fs::relative(it->path(), folder));
        }
    }
    if (error) {
        throw IoError("Cannot read folder " + folder + ": " + error.message());
    }
    // Paths compare part by part, so a folder such as "a" sorts before its contents such as "a/b",
    // and its header is written first.
    std::sort(members.begin(), members.end());
    return members;
}

void WriteData(archive* writer, const std::string& file, const std::string& zipPath) {
    // O_NOFOLLOW makes the open fail if the path has become a link since the walk, instead of
    // reading the link's target.
    FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!input.Valid()) {
        throw IoError("Cannot read " + file + ": " + std::strerror(errno));
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            throw IoError("Cannot read " + file + ": " + std::strerror(errno));
        }
        if (got == 0) {
            return;
        }
        // A short write is treated as fatal; passing ARCHIVE_FATAL makes Check throw with
        // libarchive's own error text.
        if (archive_write_data(writer, buffer.data(), static_cast<std::size_t>(got)) != got) {
            Check(writer, ARCHIVE_FATAL, zipPath);
        }
    }
}

void AddMember(archive* writer, const std::string& folder, const fs::path& member,
               const std::string& zipPath) {
    // The file is stat'ed again, without following links, to get the size and modification time
    // for this entry's header.
    const std::string path = (fs::path(folder) / member).string();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        throw IoError("Cannot read " + path + ": " + std::strerror(errno));
    }
    Entry entry(archive_entry_new(), archive_entry_free);
    const bool directory = S_ISDIR(info.st_mode);
    // The trailing "/" marks a folder entry by its name in the ZIP, and generic_string puts "/"
    // between the parts.
    archive_entry_copy_pathname(entry.get(),
                                (member.generic_string() + (directory ? "/" : "")).c_str());
    archive_entry_set_filetype(entry.get(), directory ? AE_IFDIR : AE_IFREG);
    // Fixed permissions are stored rather than the source's mode bits.
    archive_entry_set_perm(entry.get(), directory ? 0755 : 0644);
    // The size in the header tells the writer how many data bytes WriteData will send for this
    // entry.
    archive_entry_set_size(entry.get(), directory ? 0 : info.st_size);
    archive_entry_set_mtime(entry.get(), info.st_mtime, 0);
    Check(writer, archive_write_header(writer, entry.get()), zipPath);
    if (!directory) {
        WriteData(writer, path, zipPath);
    }
}

}  // namespace

void WriteFolderZip(const std::string& folder, const std::string& zipPath) {
    // The members are listed before the ".part" file exists, so a temporary file inside `folder`
    // is never packed into its own archive.
    const std::vector<fs::path> members = Members(folder);
    PartialFile partial(zipPath + ".part");
    Writer writer(archive_write_new(), archive_write_free);
    Check(writer.get(), archive_write_set_format_zip(writer.get()), zipPath);
    Check(writer.get(), archive_write_open_filename(writer.get(), partial.Path().c_str()), zipPath);
    for (const fs::path& member : members) {
        AddMember(writer.get(), folder, member, zipPath);
    }
    // Closing writes the ZIP's central directory; only after this succeeds is the file a complete
    // archive.
    Check(writer.get(), archive_write_close(writer.get()), zipPath);
    // The rename stays within one folder, so it replaces any old file at zipPath in a single step.
    if (std::rename(partial.Path().c_str(), zipPath.c_str()) != 0) {
        throw IoError("Cannot write " + zipPath + ": " + std::strerror(errno));
    }
    partial.Keep();
}

}  // namespace qvl
