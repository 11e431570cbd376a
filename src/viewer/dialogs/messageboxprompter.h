#pragma once

#include "viewer/preferences/prompter.h"

class QWidget;

namespace qvl {

// The viewer's message boxes. Texts are Windows-1252.
class MessageBoxPrompter : public Prompter {
  public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    // The window the boxes belong to; made before the windows, the prompter
    // learns it once the main window exists.
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace qvl
