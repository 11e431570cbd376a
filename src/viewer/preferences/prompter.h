#pragma once

#include <string>

namespace qvl {

// How logic without windows asks the user something or tells of a failure.
// The windows answer with message boxes, tests with scripted answers. Texts
// are Windows-1252, as the language modules give them.
class Prompter {
  public:
    virtual ~Prompter() = default;

    // A confirmation box with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // An error box whose only button is Cancel.
    virtual void ShowError(const std::string& text) = 0;
    // An information box with OK.
    virtual void ShowInformation(const std::string& text) = 0;
};

}  // namespace qvl
