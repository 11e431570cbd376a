// "Save as" of the text view: plain text (UTF-8), DOS text (code page 850
// with box-drawing frames) or a small HTML page (Windows-1252 bytes).
#pragma once

#include <string>
#include <string_view>

#include "viewer/textout/textdocument.h"

namespace qvl {

// The order of the save dialog's filters.
enum class SaveKind { Text = 1, DosText = 2, Html = 3 };

// The title with "." removed, ":" turned into ";" and "\" and "/" removed.
std::string ProposedFileName(std::string_view title);

// The chosen name, with ".txt" or ".html" added when its file name has no
// extension of its own.
std::string WithDefaultExtension(const std::string& path, SaveKind kind);

// The file's bytes, lines ended by CR LF.
std::string SavedBytes(const TextDocument& document, SaveKind kind);

// Writes the file, replacing one that exists; IoError when it cannot.
void SaveTextFile(const std::string& path, const TextDocument& document, SaveKind kind);

}  // namespace qvl
