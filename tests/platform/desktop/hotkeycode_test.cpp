// The settings' shortcut code as it is registered, and the X11 key it grabs.
#include "platform/desktop/hotkeycode.h"

#include <gtest/gtest.h>

#ifdef QVL_HAVE_XCB
#include "platform/desktop/x11keysym.h"
#endif

namespace qvl {
namespace {

// One row per settings code: the modifiers and virtual key HotkeyCodeFromShortcut must split it
// into, and the keysym KeysymFromVirtualKey must then give for that key.
struct Case {
    const char* name;
    std::int32_t shortcut;
    unsigned modifiers;
    unsigned virtualKey;
    std::uint32_t keysym;  // 0: nothing is grabbed
};

constexpr unsigned kCtrlAlt = kHotkeyControl | kHotkeyAlt;

// The rows show the split: the low byte is the key, and bits 0x2000, 0x4000 and 0x8000 give Shift,
// Control and Alt, so 49220 (0xC044) is Control and Alt with key 0x44. A higher bit is dropped, as
// 0x1C044 shows, and -1 yields all three modifiers with key 0xFF. Modifier, lock and mouse keys
// and unassigned codes still split, but grab nothing.
const Case kCases[] = {
    {"default Ctrl+Alt+D", 49220, kCtrlAlt, 0x44, 0x0064},
    {"Shift+F1", 0x2070, kHotkeyShift, 0x70, 0xFFBE},
    {"all modifiers with Z", 0xE05A, kCtrlAlt | kHotkeyShift, 0x5A, 0x007A},
    {"digit 7", 0x4037, kHotkeyControl, 0x37, 0x0037},
    {"keypad 0", 0x4060, kHotkeyControl, 0x60, 0xFFB0},
    {"keypad divide", 0x406F, kHotkeyControl, 0x6F, 0xFFAF},
    {"F24", 0x8087, kHotkeyAlt, 0x87, 0xFFD5},
    {"print screen", 0x802C, kHotkeyAlt, 0x2C, 0xFF61},
    {"page down", 0x4022, kHotkeyControl, 0x22, 0xFF56},
    {"minus of the main block", 0x40BD, kHotkeyControl, 0xBD, 0x002D},
    {"key beside left Shift", 0x40E2, kHotkeyControl, 0xE2, 0x003C},
    {"media play", 0x00B3, 0, 0xB3, 0x1008FF14},
    {"bits above the code are ignored", 0x1C044, kCtrlAlt, 0x44, 0x0064},
    {"nothing at all", 0, 0, 0, 0},
    {"modifiers only", 0xC000, kCtrlAlt, 0, 0},
    {"Ctrl key itself", 0xC011, kCtrlAlt, 0x11, 0},
    {"Alt key itself", 0x8012, kHotkeyAlt, 0x12, 0},
    {"left Windows key", 0x405B, kHotkeyControl, 0x5B, 0},
    {"right Shift key", 0x40A1, kHotkeyControl, 0xA1, 0},
    {"NumLock", 0x4090, kHotkeyControl, 0x90, 0},
    {"CapsLock", 0x4014, kHotkeyControl, 0x14, 0},
    {"mouse button", 0x4001, kHotkeyControl, 0x01, 0},
    {"unassigned code", 0x40FF, kHotkeyControl, 0xFF, 0},
    {"all bits set", -1, kCtrlAlt | kHotkeyShift, 0xFF, 0},
};

// The keysym column is checked only in builds with QVL_HAVE_XCB, and SCOPED_TRACE puts the row's
// name on every failure inside the shared loop.
TEST(HotkeyCode, MapsTheSettingsCodeToTheRegisteredKey) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HotkeyCode code = HotkeyCodeFromShortcut(c.shortcut);
        EXPECT_EQ(code.modifiers, c.modifiers);
        EXPECT_EQ(code.virtualKey, c.virtualKey);
#ifdef QVL_HAVE_XCB
        EXPECT_EQ(KeysymFromVirtualKey(code.virtualKey), c.keysym);
#endif
    }
}

}  // namespace
}  // namespace qvl
