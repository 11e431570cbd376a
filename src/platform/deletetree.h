#pragma once

#include <string>

namespace qvl {

// Deletes every file and folder below the folder; the folder itself stays.
// Links are removed, never followed. Folders without write permission get it
// first so their contents can go. Whatever cannot be deleted stays behind
// without a word: this runs at shutdown, with nobody left to tell.
void DeleteTree(const std::string& folder);

// DeleteTree, then the folder itself.
void RemoveTree(const std::string& folder);

}  // namespace qvl
