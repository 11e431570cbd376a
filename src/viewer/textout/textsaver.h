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

// The file to write for the dialog's `chosen` path and the file name the user
// `typed` there last (empty when none). A typed name with an extension keeps
// it: the dialog swaps it for the filter's when the kind is changed after
// typing, and the chosen path then differs from it in the extension only. A
// name without extension gets ".txt" or ".html" by kind.
std::string SavePath(const std::string& chosen, const std::string& typed, SaveKind kind);

// The file's bytes, lines ended by CR LF.
std::string SavedBytes(const TextDocument& document, SaveKind kind);

// Writes the file, replacing one that exists; IoError when it cannot.
void SaveTextFile(const std::string& path, const TextDocument& document, SaveKind kind);

}  // namespace qvl
