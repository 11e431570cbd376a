/*
 * Fills a component group from one Additems value. AddItems refuses empty values and values with a
 * folder part, then hands the rest to one of two helpers. AddArchive lists a RAR archive and adds
 * its members' unpacked sizes. AddMatches globs the source folder's top level. Both append to
 * group.entries, add to group.bytes, and return how many entries they added.
 */
#include "setup/groupscanner.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/paths.h"
#include "rar/trar.h"

namespace qvl {
namespace {

int AddArchive(ComponentGroup& group, const std::string& sourceFolder, const std::string& name) {
    // The lookup ignores case, and the entry keeps the spelling actually found on disk, prefixed
    // with "@", which Installer::CopyEntry treats as an archive.
    const std::optional<std::string> found = FindFileNoCase(sourceFolder, name);
    if (!found) {
        return 0;
    }
    TRAR rar;
    rar.ArchiveName = JoinPath(sourceFolder, *found);
    std::int64_t bytes = 0;
    // List reports each member through OnListFile, and the sizes are summed here. The entry is
    // added whatever List met.
    rar.OnListFile = [&bytes](TRAR&, const RARHeaderData& file) {
        bytes += static_cast<std::int64_t>(file.UnpSize);
    };
    rar.List();
    group.bytes += bytes;
    group.entries.push_back("@" + *found);
    return 1;
}

int AddMatches(ComponentGroup& group, const std::string& sourceFolder, const std::string& mask) {
    std::vector<std::pair<std::string, std::int64_t>> matches;
    std::error_code error;
    // An empty source folder means the current folder.
    for (std::filesystem::directory_iterator it(sourceFolder.empty() ? "." : sourceFolder, error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        // is_regular_file follows links, so a link to a regular file can match. If the status
        // cannot be read, the entry counts as not a regular file.
        if (!it->is_regular_file(statError) ||
            ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0) {
            continue;
        }
        matches.emplace_back(name, static_cast<std::int64_t>(it->file_size(statError)));
    }
    // Sorting makes the entries come in name order, whatever order the folder listing gave.
    std::sort(matches.begin(), matches.end());
    for (const auto& [name, size] : matches) {
        group.entries.push_back(name);
        group.bytes += size;
    }
    return static_cast<int>(matches.size());
}

}  // namespace

int AddItems(ComponentGroup& group, const std::string& sourceFolder, const std::string& value) {
    const std::string item = NormaliseSeparators(value);
    // A lone "@" names no archive.
    if (item.empty() || item == "@") {
        return 0;
    }
    // Files are copied from the source folder's top level only.
    if (item.find('/') != std::string::npos) {
        return 0;
    }
    // item[0] is valid here because empty items have already returned.
    return item[0] == '@' ? AddArchive(group, sourceFolder, item.substr(1))
                          : AddMatches(group, sourceFolder, item);
}

}  // namespace qvl
