#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "setup/setupprompter.h"
#include "setup/setupstate.h"

namespace qvl {

// The setup's questions and messages as message boxes over a window.
class QtSetupPrompter : public SetupPrompter {
  public:
    // Boxes are captioned with the application title the script has set
    // so far.
    explicit QtSetupPrompter(const SetupState& state) : state_(state) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowFailure(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text) override;

  private:
    QString Title() const;
    QMessageBox::StandardButton Box(QMessageBox::Icon icon, const QString& title,
                                    const std::string& text,
                                    QMessageBox::StandardButtons buttons) const;

    const SetupState& state_;
    QPointer<QWidget> parent_;
};

}  // namespace qvl
