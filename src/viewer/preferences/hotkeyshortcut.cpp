/*
 * Converts between Qt key presses and the stored global-hotkey code. ShortcutFromKey maps a Qt key
 * to a virtual-key code through VirtualKeyOf and then adds modifier bits. ShortcutText goes the
 * other way through KeyOfVirtualKey and formats the result with QKeySequence. Both refuse any
 * combination without Ctrl or Alt.
 */
#include "viewer/preferences/hotkeyshortcut.h"

#include <QKeySequence>
#include <iterator>
#include <utility>

namespace qvl {
namespace {

// The modifier bits sit above the low byte, so Ctrl+Alt+D is 0x44 | 0x4000 | 0x8000 = 0xC044.
constexpr std::int32_t kShift = 0x2000;
constexpr std::int32_t kControl = 0x4000;
constexpr std::int32_t kAlt = 0x8000;
constexpr std::int32_t kModifiers = kShift | kControl | kAlt;

// Keys whose virtual-key code is not their Qt code; letters, digits and the
// blank are the same in both.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Pause, 0x13},        {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},          {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},           {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},        {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Minus, 0xBD},        {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},     {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};
constexpr int kFirstFunctionKey = 0x70;  // F1
constexpr int kFunctionKeys = 24;

// Letters, digits and the space pass through unchanged. F1 to F24 count up from 0x70, so F5 gives
// 0x74. Other keys are looked up in kNamedKeys, and anything else gives 0.
int VirtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
        key == Qt::Key_Space) {
        return key;
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys) {
        return kFirstFunctionKey + (key - Qt::Key_F1);
    }
    for (const auto& [qtKey, virtualKey] : kNamedKeys) {
        if (qtKey == key) {
            return virtualKey;
        }
    }
    return 0;
}

// Two candidates are tried in turn: the code itself, and the function key it would be if counted
// from F1. Each is taken only if VirtualKeyOf maps it back to the same code, so an unrelated Qt
// key with that number is passed over. Only after that is kNamedKeys searched.
int KeyOfVirtualKey(int virtualKey) {
    for (int key : {virtualKey, Qt::Key_F1 + (virtualKey - kFirstFunctionKey)}) {
        if (VirtualKeyOf(key) == virtualKey) {
            return key;
        }
    }
    for (const auto& [qtKey, named] : kNamedKeys) {
        if (named == virtualKey) {
            return qtKey;
        }
    }
    return 0;
}

}  // namespace

std::int32_t ShortcutFromKey(int key, Qt::KeyboardModifiers modifiers) {
    const int virtualKey = VirtualKeyOf(key);
    // Shift alone is not enough; without Ctrl or Alt the key is refused with 0.
    if (virtualKey == 0 || !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        return 0;
    }
    std::int32_t shortcut = virtualKey;
    if (modifiers & Qt::ShiftModifier) {
        shortcut |= kShift;
    }
    if (modifiers & Qt::ControlModifier) {
        shortcut |= kControl;
    }
    if (modifiers & Qt::AltModifier) {
        shortcut |= kAlt;
    }
    return shortcut;
}

QString ShortcutText(std::int32_t shortcut) {
    const int key = KeyOfVirtualKey(shortcut & 0xFF);
    // A code is refused when its low byte is unknown, when it sets any bit outside the low byte
    // and the three modifiers, or when it lacks both Ctrl and Alt. The preferences editor treats
    // this empty result as an unusable stored hotkey.
    if (key == 0 || (shortcut & ~(kModifiers | 0xFF)) != 0 || !(shortcut & (kControl | kAlt))) {
        return {};
    }
    int combination = key;
    if (shortcut & kShift) {
        combination |= Qt::SHIFT;
    }
    if (shortcut & kControl) {
        combination |= Qt::CTRL;
    }
    if (shortcut & kAlt) {
        combination |= Qt::ALT;
    }
    // PortableText gives the modifier names in English, whatever the system's language.
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

}  // namespace qvl
