#pragma once

#include <string>

#include "setup/componentgroup.h"

namespace qvl {

// Adds the files that an "Additems" value names to a group and their sizes to
// its total. A value starting with "@" names an archive in the source folder,
// counted by its members' unpacked sizes; any other value is a mask ("*", "?",
// "[...]") matched against the names in the source folder's top level
// without regard to case. Folders and links to them are left out. Returns how
// many entries were added; a value that names nothing adds none.
int AddItems(ComponentGroup& group, const std::string& sourceFolder, const std::string& value);

}  // namespace qvl
