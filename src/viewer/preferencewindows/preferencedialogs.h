#pragma once

#include "viewer/preferences/preferencesprompter.h"

class QWidget;

namespace qvl {

// The preferences' boxes as the viewer shows them: the common boxes come
// from the viewer's prompter, the pickers and the plain message are made
// here, above the preferences dialog.
class PreferenceDialogs : public PreferencesPrompter {
  public:
    explicit PreferenceDialogs(Prompter& boxes) : boxes_(boxes) {}

    // The window the pickers belong to.
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool AskYesNo(const std::string& text) override { return boxes_.AskYesNo(text); }
    void ShowError(const std::string& text) override { boxes_.ShowError(text); }
    void ShowInformation(const std::string& text) override { boxes_.ShowInformation(text); }
    std::string BrowseFolder(const std::string& title) override;
    std::string BrowseProgram(const std::string& title) override;
    void ShowMessage(const std::string& text) override;

  private:
    Prompter& boxes_;
    QWidget* parent_ = nullptr;
};

}  // namespace qvl
