#pragma once

#include <QLineEdit>
#include <cstdint>

namespace qvl {

// The field of the global hotkey: it takes the next combination of Ctrl or
// Alt (with Shift if held) and a key, shows it in the user's terms and keeps
// the shortcut code of the settings. Other keys are ignored; Tab still moves
// on.
class HotkeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit HotkeyEdit(QWidget* parent = nullptr);

    std::int32_t Shortcut() const { return shortcut_; }
    void SetShortcut(std::int32_t shortcut);

  signals:
    void ShortcutChanged(std::int32_t shortcut);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::int32_t shortcut_ = 0;
};

}  // namespace qvl
