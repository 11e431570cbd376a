#pragma once

#include <string>

#include "viewer/preferences/prompter.h"

namespace qvl {

// The boxes of the preferences besides those of every Prompter. Texts are
// Windows-1252; paths are native.
class PreferencesPrompter : public Prompter {
  public:
    // The folder picker over the whole file system; empty when cancelled.
    virtual std::string BrowseFolder(const std::string& title) = 0;
    // Picks a program to start; empty when cancelled.
    virtual std::string BrowseProgram(const std::string& title) = 0;
    // A message box without icon, with OK.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace qvl
