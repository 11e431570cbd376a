/*
 * Grabs a global key combination on the X11 root window and passes its presses to the handler.
 * Register turns the stored shortcut code into keycodes and modifier bits, looks up which modifier
 * rows hold Alt, NumLock and ScrollLock on the current keymap, and hands GrabAll one grab per
 * keycode and lock state; Remove releases them. The native event filter claims key events that
 * match a held grab, and on a keymap change queues a fresh Register. Handler calls and regrabs are
 * queued on deliveries_, so they run outside event dispatch and are dropped with the object.
 */
#include "platform/desktop/x11hotkey.h"

#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "logging/qtlog.h"
#include "platform/desktop/hotkeycode.h"
#include "platform/desktop/x11keysym.h"

#define XK_MISCELLANY
#include <X11/keysymdef.h>

namespace qvl {
namespace {

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

using KeySymbols = std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)>;

// The list xcb returns ends at XCB_NO_SYMBOL and is freed here; a null list gives an empty vector.
std::vector<xcb_keycode_t> Keycodes(xcb_key_symbols_t* symbols, std::uint32_t keysym) {
    std::vector<xcb_keycode_t> keycodes;
    XcbReply<xcb_keycode_t> list(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    for (const xcb_keycode_t* code = list.get(); code && *code != XCB_NO_SYMBOL; ++code) {
        keycodes.push_back(*code);
    }
    return keycodes;
}

// Which of the eight modifier bits carries the key of `keysym` (Alt is Mod1
// on most keymaps but not all); 0 when none does.
std::uint16_t ModifierMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols,
                           std::uint32_t keysym) {
    const std::vector<xcb_keycode_t> wanted = Keycodes(symbols, keysym);
    XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr),
        &std::free);
    if (!mapping || wanted.empty()) {
        return 0;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    // The mapping holds eight rows (Shift, Lock, Control, Mod1 to Mod5), each of
    // keycodes_per_modifier slots, with 0 in unused slots; the row index is the bit, so NumLock
    // found in row 4 gives 0x10.
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end()) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

// The event number from which the keyboard extension's events count; 0 when
// the server lacks the extension.
std::uint8_t XkbFirstEvent(xcb_connection_t* connection) {
    constexpr const char* name = "XKEYBOARD";
    XcbReply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(
            connection,
            xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply && reply->present ? reply->first_event : 0;
}

std::vector<std::uint16_t> LockVariants(std::uint16_t locks) {
    std::vector<std::uint16_t> variants;
    // Counting from 0 up to the mask and keeping each value with no bit outside it lists every
    // subset: locks 0x12 gives 0, 0x2, 0x10 and 0x12.
    for (unsigned subset = 0; subset <= locks; ++subset) {
        if ((subset & ~locks) == 0) {
            variants.push_back(static_cast<std::uint16_t>(subset));
        }
    }
    return variants;
}

}  // namespace

X11Hotkey::X11Hotkey(X11Display display, HotkeyHandler pressed)
    : display_(display),
      pressed_(std::move(pressed)),
      xkbFirstEvent_(ConnectionAlive() ? XkbFirstEvent(display_.connection) : 0) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkey::~X11Hotkey() {
    // Releases the grabs while the filter is still installed; the application object may already
    // be gone at shutdown, hence the check.
    Remove();
    if (auto* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

void X11Hotkey::Register(bool enabled, std::int32_t shortcut) {
    Remove();
    atom_ = -1;
    if (!enabled || !ConnectionAlive()) {
        return;
    }
    atom_ = display_.Atom(kAtomName);
    // Kept even when no grab follows below, so a later keymap change can try the combination
    // again.
    shortcut_ = shortcut;
    const HotkeyCode code = HotkeyCodeFromShortcut(shortcut);
    const std::uint32_t keysym = KeysymFromVirtualKey(code.virtualKey);
    KeySymbols symbols(xcb_key_symbols_alloc(display_.connection), &xcb_key_symbols_free);
    const std::vector<xcb_keycode_t> keycodes =
        keysym ? Keycodes(symbols.get(), keysym) : std::vector<xcb_keycode_t>{};
    if (keycodes.empty()) {
        qCInfo(lcUi) << "global hotkey" << shortcut << "has no key on this display";
        return;
    }
    std::uint16_t modifiers = 0;
    if (code.modifiers & kHotkeyShift) {
        modifiers |= XCB_MOD_MASK_SHIFT;
    }
    if (code.modifiers & kHotkeyControl) {
        modifiers |= XCB_MOD_MASK_CONTROL;
    }
    if (code.modifiers & kHotkeyAlt) {
        // Alt has no fixed bit: it is whichever of the eight rows holds Alt_L on this keymap.
        modifiers |= ModifierMask(display_.connection, symbols.get(), XK_Alt_L);
    }
    // Lock bits already part of the combination are taken out so they are not varied; with
    // CapsLock, NumLock on Mod2 and no ScrollLock, each keycode gets four grabs.
    const std::uint16_t locks =
        (XCB_MOD_MASK_LOCK | ModifierMask(display_.connection, symbols.get(), XK_Num_Lock) |
         ModifierMask(display_.connection, symbols.get(), XK_Scroll_Lock)) &
        ~modifiers;
    std::vector<Grab> wanted;
    for (const xcb_keycode_t keycode : keycodes) {
        for (const std::uint16_t lit : LockVariants(locks)) {
            wanted.push_back({keycode, static_cast<std::uint16_t>(modifiers | lit)});
        }
    }
    GrabAll(wanted);
}

void X11Hotkey::GrabAll(const std::vector<Grab>& wanted) {
    std::vector<xcb_void_cookie_t> cookies;
    for (const Grab& grab : wanted) {
        // All requests go out before any is checked, so their answers are waited for together
        // rather than one round trip each.
        cookies.push_back(xcb_grab_key_checked(display_.connection, 1, display_.root,
                                               grab.modifiers, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    bool taken = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(display_.connection, cookie),
                                            &std::free);
        // Another client's grab of the same key and modifiers makes the server answer with an
        // error.
        taken = taken || error != nullptr;
    }
    if (taken) {
        Ungrab(wanted);
        qCInfo(lcUi) << "global hotkey is held by another program";
        return;
    }
    grabs_ = wanted;
}

void X11Hotkey::Remove() {
    // atom_ above 0 marks a registration that may hold grabs; the local state is reset even when
    // nothing is sent.
    if (atom_ > 0 && ConnectionAlive()) {
        Ungrab(grabs_);
    }
    grabs_.clear();
    atom_ = -1;
    shortcut_.reset();
}

void X11Hotkey::Ungrab(const std::vector<Grab>& grabs) {
    for (const Grab& grab : grabs) {
        xcb_ungrab_key(display_.connection, grab.keycode, display_.root, grab.modifiers);
    }
    xcb_flush(display_.connection);
}

// A display that has gone away takes its grabs with it; asking it anything
// more would only fail.
bool X11Hotkey::ConnectionAlive() const {
    return xcb_connection_has_error(display_.connection) == 0;
}

bool X11Hotkey::MappingChanged(const xcb_generic_event_t& event) const {
    // The top bit only marks events sent by another client, so it is cleared before comparing
    // types.
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        return mapping.request != XCB_MAPPING_POINTER;
    }
    // The keyboard extension's events carry their kind in the second byte:
    // 0 a new keyboard, 1 a changed map.
    return xkbFirstEvent_ != 0 && type == xkbFirstEvent_ && event.pad0 <= 1;
}

// Many changes come at once when a whole layout is loaded: the grab is made
// again once they are through.
void X11Hotkey::Regrab() {
    if (regrabPending_) {
        return;
    }
    // Set before queueing, so further mapping events arriving before the queued call runs add
    // nothing.
    regrabPending_ = true;
    QMetaObject::invokeMethod(
        &deliveries_,
        [this] {
            regrabPending_ = false;
            if (shortcut_) {
                qCInfo(lcUi) << "keyboard mapping changed: grabbing the global hotkey again";
                Register(true, *shortcut_);
            }
        },
        Qt::QueuedConnection);
}

bool X11Hotkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!shortcut_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (MappingChanged(*event)) {
        Regrab();
        // Returning false leaves the mapping event for the toolkit as well.
        return false;
    }
    const std::uint8_t type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    // Press and release have the same layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Only the eight modifier bits count; pointer button bits above them would stop any grab from
    // matching.
    const std::uint16_t state = key->state & 0xFF;
    // A grab delivers the key to the root window, and the state must equal one grab's modifiers
    // exactly, lock variants included.
    const bool ours = key->event == display_.root &&
                      std::any_of(grabs_.begin(), grabs_.end(), [key, state](const Grab& grab) {
                          return grab.keycode == key->detail && grab.modifiers == state;
                      });
    if (ours && type == XCB_KEY_PRESS) {
        // The handler shows and activates windows: not inside the toolkit's
        // own event dispatch.
        QMetaObject::invokeMethod(
            &deliveries_, [this, time = key->time] { pressed_(time); }, Qt::QueuedConnection);
    }
    // Returning true for both press and release keeps the grabbed key from reaching the toolkit's
    // windows; only the press calls the handler.
    return ours;
}

}  // namespace qvl
