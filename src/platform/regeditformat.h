// The REGEDIT4 text form of one root's tree:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\SOFTWARE\Quorvel 98]
//   "StartSys"="PC"
//   "SavePos"=dword:00000001
//
// Texts escape "\" and the quote with a backslash, and line breaks as "\n"
// and "\r" so that a value never spans lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/registrykey.h"

namespace qvl {

std::string FormatRegedit(const RegistryKey& root, std::string_view rootName);

// Reads text written by FormatRegedit (or by hand in the same form) into
// `root`. False, with the line and the fault in `error`, when the text does
// not follow the form; `root` is then undefined.
bool ParseRegedit(std::string_view text, std::string_view rootName, RegistryKey& root,
                  std::string& error);

}  // namespace qvl
