#pragma once

#include <string>
#include <vector>

#include "rar/trar.h"

namespace qvl {

// The folder below the temporary folder that HTML pages are unpacked into.
inline constexpr const char* kHtmlTempFolder = "QVL_HTML.TMP/";

// The files (full stored names) of an entry's folder in a module's archive;
// folders are left out. The component reports any error through its events.
std::vector<std::string> ListEntryFolder(TRAR& rar, const std::string& archive,
                                         const std::string& folder);

// Unpacks the files without their first folder into the target folder; true
// when the component reported no error. Nothing to unpack is a failure.
bool UnpackFlat(TRAR& rar, const std::string& archive, const std::vector<std::string>& files,
                const std::string& target);

}  // namespace qvl
