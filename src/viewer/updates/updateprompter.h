#pragma once

#include <string>

#include "viewer/preferences/prompter.h"

namespace qvl {

// The boxes of the update installation: what it asks before it starts,
// besides the boxes of every Prompter, and those it shows while it runs.
// Texts are Windows-1252.
class UpdatePrompter : public Prompter {
  public:
    enum class Answer { Yes, No, Cancel };

    // A confirmation box with Yes, No and Cancel.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // The folder picker rooted at the desktop; empty when cancelled.
    virtual std::string BrowseFolder(const std::string& title) = 0;
    // An error box whose only button is Abort.
    virtual void ShowAbortError(const std::string& text) = 0;
    // A message box without icon, with OK.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace qvl
