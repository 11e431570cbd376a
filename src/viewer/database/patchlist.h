#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/modulelibrary.h"
#include "viewer/database/section.h"

namespace qvl {

inline constexpr const char* kPatchModule = "patchlst.qvm";

// The "Index" block of the patch module: a free first line for the status
// bar, then one "name|file|size|date" line per patch. The language sections
// apply from the second line on, so the first line is never a patch.
struct PatchList {
    std::string status;
    std::vector<std::string> lines;
};

// The fields of a patch line; a field the line lacks is empty.
struct PatchFields {
    std::string_view name;
    std::string_view file;
    std::string_view size;
    std::string_view date;  // the rest of the line
};

PatchList ReadPatchList(ModuleLibrary& library, CheatLanguage cheatlng);
PatchFields SplitPatchLine(std::string_view line);

}  // namespace qvl
