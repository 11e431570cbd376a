// The global hotkey as the settings keep it and as it is registered.
#pragma once

#include <cstdint>

namespace qvl {

// Registration modifiers, added together.
inline constexpr unsigned kHotkeyAlt = 1;
inline constexpr unsigned kHotkeyControl = 2;
inline constexpr unsigned kHotkeyShift = 4;

struct HotkeyCode {
    unsigned modifiers = 0;  // kHotkeyAlt | kHotkeyControl | kHotkeyShift
    unsigned virtualKey = 0;

    bool operator==(const HotkeyCode&) const = default;
};

// The settings keep a 16-bit shortcut code: the low byte is the virtual-key
// code, 0x2000 adds Shift, 0x4000 Ctrl and 0x8000 Alt (Ctrl+Alt+D is 49220).
// The registration wants the key and Alt 1, Ctrl 2, Shift 4.
HotkeyCode HotkeyCodeFromShortcut(std::int32_t shortcut);

}  // namespace qvl
