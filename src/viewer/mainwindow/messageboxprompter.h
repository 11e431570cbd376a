#pragma once

#include <QString>

#include "viewer/preferences/prompter.h"

class QWidget;

namespace qvl {

// The viewer's message boxes. Texts are Windows-1252.
class MessageBoxPrompter : public Prompter {
  public:
    explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}

    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

  private:
    QWidget* parent_;
};

// The box of a condition the program cannot go on without: error icon and a
// single Cancel button. The caller ends the program after it.
void ShowFatalBox(const QString& message);
// The application's standard error box for a failed action; the program
// goes on.
void ShowErrorBox(const QString& message);

}  // namespace qvl
