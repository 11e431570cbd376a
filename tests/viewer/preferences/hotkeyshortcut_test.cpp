/*
 * Tests the conversion between a pressed key with its modifiers and the stored hotkey code, and
 * the text shown for a code. The cases show that the code keeps the key's virtual-key code in the
 * low byte and adds 0x4000 for Ctrl, 0x8000 for Alt and 0x2000 for Shift, so Ctrl+Alt+D is 0x8000
 * + 0x4000 + 0x44 = 49220. Each code is read back through ShortcutText, and 0 means no hotkey,
 * with empty text.
 */
#include "viewer/preferences/hotkeyshortcut.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

TEST(HotkeyShortcutTest, KeysBecomeTheStoredCodeAndReadBack) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t shortcut;
        const char* text;
    } cases[] = {
        {Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, 49220, "Ctrl+Alt+D"},
        {Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier, 0x6037, "Ctrl+Shift+7"},
        {Qt::Key_F12, Qt::AltModifier, 0x807B, "Alt+F12"},
        {Qt::Key_PageDown, Qt::ControlModifier, 0x4022, "Ctrl+PgDown"},
        {Qt::Key_Minus, Qt::AltModifier, 0x80BD, "Alt+-"},
        // Without Ctrl or Alt it would take plain typing from every program.
        {Qt::Key_D, Qt::NoModifier, 0, ""},
        {Qt::Key_D, Qt::ShiftModifier, 0, ""},
        // Keys without a virtual-key code, the modifiers themselves among them.
        {Qt::Key_Control, Qt::ControlModifier, 0, ""},
        {Qt::Key_Eacute, Qt::ControlModifier, 0, ""},
    };
    for (const Case& c : cases) {
        // A combination that is refused yields 0, and 0 then reads back as an empty text.
        const std::int32_t shortcut = ShortcutFromKey(c.key, c.modifiers);
        EXPECT_EQ(shortcut, c.shortcut) << c.text;
        EXPECT_EQ(ShortcutText(shortcut).toStdString(), c.text) << c.shortcut;
    }
}

// Each of these codes must give no text: a key without modifiers, Shift alone, Ctrl without a key,
// a bit above the modifier bits, a negative value, and 0x406A.
TEST(HotkeyShortcutTest, CodesThatAreNoHotkeyHaveNoText) {
    for (const std::int32_t shortcut : {0, 0x44, 0x2044, 0x4000, 0x406A, 0x14044, -1}) {
        EXPECT_TRUE(ShortcutText(shortcut).isEmpty()) << shortcut;
    }
}

}  // namespace
}  // namespace qvl
