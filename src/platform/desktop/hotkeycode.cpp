/*
 * Splits a stored shortcut code into its virtual key and modifier bits.
 */
#include "platform/desktop/hotkeycode.h"

namespace qvl {

HotkeyCode HotkeyCodeFromShortcut(std::int32_t shortcut) {
    const auto code = static_cast<std::uint32_t>(shortcut);
    HotkeyCode hotkey;
    // 49220 is 0xC044: key 0x44, and the Alt (0x8000) and Ctrl (0x4000) bits give modifiers 1|2 =
    // 3. Other high bits are ignored.
    hotkey.virtualKey = code & 0xFF;
    if (code & 0x8000) {
        hotkey.modifiers |= kHotkeyAlt;
    }
    if (code & 0x4000) {
        hotkey.modifiers |= kHotkeyControl;
    }
    if (code & 0x2000) {
        hotkey.modifiers |= kHotkeyShift;
    }
    return hotkey;
}

}  // namespace qvl
