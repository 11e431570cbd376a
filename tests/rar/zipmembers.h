/*
 * Reads a ZIP archive back with libarchive and returns its members in archive order, each regular
 * file as "path=content" and every other entry as its path alone, so a test can compare a whole
 * archive in one expression.
 */
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>
#include <vector>

namespace qvl::test {

// The members of a ZIP archive as "name" or "name=content", read back with
// libarchive.
inline std::vector<std::string> ZipMembers(const std::string& path) {
    std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(),
                                                                  archive_read_free);
    archive_read_support_format_zip(reader.get());
    std::vector<std::string> members;
    // A file that cannot be opened yields a one-element list naming it, so a comparison fails with
    // a readable message instead of throwing.
    if (archive_read_open_filename(reader.get(), path.c_str(), 1 << 16) != ARCHIVE_OK) {
        return {"cannot open " + path};
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        std::string member = archive_entry_pathname(entry);
        if (archive_entry_filetype(entry) == AE_IFREG) {
            std::string content(static_cast<std::size_t>(archive_entry_size(entry)), '\0');
            archive_read_data(reader.get(), content.data(), content.size());
            member += "=" + content;
        }
        members.push_back(member);
    }
    return members;
}

}  // namespace qvl::test
