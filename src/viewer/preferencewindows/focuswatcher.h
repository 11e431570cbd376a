#pragma once

#include <QObject>

class QWidget;

namespace qvl {

// Tells when the user moves the focus into or out of a control: by Tab, the
// mouse or the program, not when another window (a message box) comes up
// above it. With a target, Enter in the control moves the focus there.
class FocusWatcher : public QObject {
    Q_OBJECT
  public:
    FocusWatcher(QWidget* control, QWidget* enterTarget = nullptr);

  signals:
    void Entered();
    void Left();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* enterTarget_;
};

}  // namespace qvl
