#pragma once

#include <string>

namespace qvl {

// How the setup's logic asks the user or tells of a failure: the wizard
// answers with message boxes, silent mode on the console, tests with scripted
// answers. Texts are UTF-8.
class SetupPrompter {
  public:
    virtual ~SetupPrompter() = default;

    // A confirmation box with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // An error box whose only button is Cancel (checks of the user's input),
    // or OK when the program ends after it.
    virtual void ShowError(const std::string& text) = 0;
    // An error box with an Abort button, after which the program ends.
    virtual void ShowFailure(const std::string& text) = 0;
    // An information box with OK.
    virtual void ShowInformation(const std::string& text) = 0;
    // A plain box without icon, captioned with the application title.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

}  // namespace qvl
