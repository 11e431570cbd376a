#pragma once

#include <string>
#include <vector>

namespace qvl {

// Run a program, or open a document with the user's program for its kind.
enum class ShortcutKind { Run, Open };

// Writes a desktop entry named `name` at path for the target. IoError when
// it cannot.
void WriteShortcut(const std::string& path, const std::string& name, const std::string& target,
                   ShortcutKind kind, const std::vector<std::string>& arguments);

// Writes the directory entry and the merged menu file that show the entries
// with the given desktop-file ids as the submenu `name`. IoError when it
// cannot.
void WriteMenuGroup(const std::string& directoryPath, const std::string& menuPath,
                    const std::string& name, const std::vector<std::string>& entryIds);

}  // namespace qvl
