/*
 * Extracts the ".qvu" members of an update ZIP with libarchive. MemberFileName filters each
 * header, and each wanted member is streamed from the reader into ReplaceFileFrom under its bare
 * name in the target folder.
 */
#include "viewer/updates/updatezip.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "common/casefold.h"
#include "common/ioerror.h"
#include "common/logcategories.h"
#include "common/paths.h"
#include "rar/targetfolder.h"
#include "viewer/updates/replacefile.h"

namespace qvl {
namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

constexpr std::string_view kMemberSuffix = ".qvu";

// The name the member is written under, or empty when it is not wanted.
std::string MemberFileName(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    if (name == nullptr || archive_entry_filetype(entry) != AE_IFREG) {
        return {};
    }
    // Only the last part of a safe path is kept: "a/b/X.QVU" is written as "X.QVU".
    const auto parts = SafePathParts(name);
    if (!parts) {
        return {};
    }
    const std::string& last = parts->back();
    // A member named just ".qvu" is too short and is skipped.
    if (last.size() <= kMemberSuffix.size() ||
        !EqualsFoldAZ(std::string_view(last).substr(last.size() - kMemberSuffix.size()),
                      kMemberSuffix)) {
        return {};
    }
    return last;
}

}  // namespace

int ExtractUpdateMembers(const std::string& zipPath, const std::string& folder) {
    Reader reader(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), zipPath.c_str(), 1 << 16) != ARCHIVE_OK) {
        return 0;
    }
    int written = 0;
    archive_entry* entry = nullptr;
    // Any status but ARCHIVE_OK, the end of the archive included, stops the walk.
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const std::string name = MemberFileName(entry);
        if (name.empty()) {
            continue;
        }
        try {
            // The callback reads the current entry's data, so it must finish before the next
            // header is read.
            ReplaceFileFrom(JoinPath(folder, name), [&reader](char* buffer, std::size_t size) {
                return static_cast<long>(archive_read_data(reader.get(), buffer, size));
            });
            ++written;
        } catch (const IoError& error) {
            // The first write error is logged and ends the walk, and the files already written
            // stay.
            ArchiveLog().Write("update ZIP ", zipPath, ": ", error.what());
            return written;
        }
    }
    return written;
}

}  // namespace qvl
