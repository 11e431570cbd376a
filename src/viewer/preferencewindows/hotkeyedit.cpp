#include "viewer/preferencewindows/hotkeyedit.h"

#include <QKeyEvent>

#include "viewer/preferences/hotkeyshortcut.h"

namespace qvl {

HotkeyEdit::HotkeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void HotkeyEdit::SetShortcut(std::int32_t shortcut) {
    shortcut_ = shortcut;
    setText(ShortcutText(shortcut));
}

bool HotkeyEdit::event(QEvent* event) {
    // The combination is for the field, not for the window's shortcuts and
    // mnemonics.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event) {
    const std::int32_t shortcut = ShortcutFromKey(event->key(), event->modifiers());
    if (shortcut == 0) {
        // Escape and Enter still reach the dialog.
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
            event->key() == Qt::Key_Enter) {
            event->ignore();
        }
        return;
    }
    SetShortcut(shortcut);
    emit ShortcutChanged(shortcut);
}

}  // namespace qvl
