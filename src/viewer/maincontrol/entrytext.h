#pragma once

#include <string>

#include "viewer/database/gameindex.h"
#include "viewer/database/modulelibrary.h"

namespace qvl {

// The visible lines of an entry's text block, read with the entry's language
// mark from a fresh "all languages" section state.
struct EntryText {
    std::string text;  // Windows-1252, each line followed by "\n"
    int lines = 0;
};

// A text entry for the text view: empty lines at the top are dropped, so the
// text starts with its first non-empty visible line.
EntryText LoadEntryText(ModuleLibrary& library, const EntryRow& row);

// Credits: every visible line, empty ones included.
EntryText LoadCredits(ModuleLibrary& library, const EntryRow& row);

}  // namespace qvl
