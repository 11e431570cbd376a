/*
 * Builds the portal's trigger text for a stored shortcut code from its modifier flags and the X
 * keysym name of its key.
 */
#include "platform/desktop/portaltrigger.h"

#include <X11/Xlib.h>

#include "platform/desktop/hotkeycode.h"
#include "platform/desktop/x11keysym.h"

namespace qvl {

std::string PortalTrigger(std::int32_t shortcut) {
    const HotkeyCode code = HotkeyCodeFromShortcut(shortcut);
    const std::uint32_t keysym = KeysymFromVirtualKey(code.virtualKey);
    // Xlib names key symbols from its own table, without a display.
    const char* name = keysym ? XKeysymToString(keysym) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::string trigger;
    // Modifiers always come in this fixed order, so Control, Alt and Shift together give
    // "CTRL+ALT+SHIFT+" before the key name.
    for (const auto& [flag, modifier] :
         {std::pair{kHotkeyControl, "CTRL+"}, {kHotkeyAlt, "ALT+"}, {kHotkeyShift, "SHIFT+"}}) {
        if (code.modifiers & flag) {
            trigger += modifier;
        }
    }
    return trigger + name;
}

}  // namespace qvl
