// The global hotkey between the settings' shortcut code and the keys the user
// presses and reads.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

namespace qvl {

// The shortcut code of a key pressed with its modifiers: the key's
// virtual-key code in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
// 0 when the key has no virtual-key code, or when neither Ctrl nor Alt is
// held: a global hotkey without them would steal plain typing.
std::int32_t ShortcutFromKey(int key, Qt::KeyboardModifiers modifiers);

// The code as the user reads it ("Ctrl+Alt+D"); empty for a code that is no
// hotkey by the rule above.
QString ShortcutText(std::int32_t shortcut);

}  // namespace qvl
