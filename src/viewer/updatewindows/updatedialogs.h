#pragma once

#include "viewer/updates/updateprompter.h"

class QWidget;

namespace qvl {

// The update installation's boxes as the viewer shows them: the common
// boxes come from the viewer's prompter, the others are made here.
class UpdateDialogs : public UpdatePrompter {
  public:
    UpdateDialogs(Prompter& boxes, QWidget* parent) : boxes_(boxes), parent_(parent) {}

    bool AskYesNo(const std::string& text) override { return boxes_.AskYesNo(text); }
    void ShowError(const std::string& text) override { boxes_.ShowError(text); }
    void ShowInformation(const std::string& text) override { boxes_.ShowInformation(text); }
    Answer AskYesNoCancel(const std::string& text) override;
    std::string BrowseFolder(const std::string& title) override;
    void ShowAbortError(const std::string& text) override;
    void ShowMessage(const std::string& text) override;

  private:
    Prompter& boxes_;
    QWidget* parent_;
};

}  // namespace qvl
