#pragma once

#include <string>
#include <string_view>

namespace qvl {

// Replaces the file at `path` with `data` so that a crash at any moment leaves
// either the old file or the new one: the data goes to a temporary file in the
// same folder, is flushed to disk, renamed over the old name, and the folder
// itself is flushed so the rename survives a power cut. The new file gets
// `mode`. Raises IoError naming the file.
void WriteFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// The prefix of the temporary files WriteFileAtomically leaves behind when it
// is killed; whoever holds the file's lock may delete them.
std::string AtomicTempPrefix(const std::string& path);

}  // namespace qvl
