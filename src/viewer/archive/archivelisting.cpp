/*
 * Fills the rows of one entry from the component's list events: Reset sets the folder prefix and
 * empties the rows, then each header is filtered and converted.
 */
#include "viewer/archive/archivelisting.h"

#include "common/casefold.h"
#include "viewer/archive/sizetext.h"

namespace qvl {

void ArchiveListing::Reset(const std::string& link) {
    prefix_ = link + "/";
    rows_.clear();
}

void ArchiveListing::rarListFile(const RARHeaderData& header) {
    // Names are cut to 260 characters before the prefix test, and the shown name drops the prefix.
    const std::string name = header.FileName.substr(0, kMaxStoredName);
    const bool folder = (header.FileAttr & kAttrDirectory) != 0 || (header.Flags & kRarDirectory);
    if (folder || !StartsWithFoldAZ(name, prefix_)) {
        return;
    }
    rows_.push_back({name.substr(prefix_.size(), kMaxShownName),
                     SizeText(static_cast<std::int64_t>(header.UnpSize)),
                     SizeText(static_cast<std::int64_t>(header.PackSize)), header.FileTime, name});
}

}  // namespace qvl
