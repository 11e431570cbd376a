// Writes ZIP archives of a folder's contents, in-process.
#pragma once

#include <string>

namespace qvl {

// Writes a ZIP archive of every file and folder below `folder`, stored under
// their paths relative to it ("/" between folders, in name order). The archive
// is written under a temporary name beside `zipPath` and renamed only when it
// is complete, so that no reader ever sees half an archive under its name.
// Links and other special files are left out. Raises IoError naming the file.
void WriteFolderZip(const std::string& folder, const std::string& zipPath);

}  // namespace qvl
