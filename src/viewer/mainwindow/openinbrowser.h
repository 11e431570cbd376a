#pragma once

#include <string>

#include "viewer/preferences/prompter.h"

namespace qvl {

// Opens a URL or file in the desktop's default browser (`sbrowser`), or in
// the program named by `browser`, started directly without a shell. When that
// fails, an error box says "Couldn't execute: " and what could not be started.
void OpenInBrowser(const std::string& target, bool sbrowser, const std::string& browser,
                   Prompter& prompter);

}  // namespace qvl
