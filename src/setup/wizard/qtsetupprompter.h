#pragma once

#include <QPointer>
#include <QWidget>

#include "setup/setupprompter.h"

namespace qvl {

// The setup's questions and messages as message boxes over a window.
class QtSetupPrompter : public SetupPrompter {
  public:
    explicit QtSetupPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowFailure(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace qvl
