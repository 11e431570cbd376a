#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <optional>
#include <vector>

#include "platform/desktop/globalhotkey.h"
#include "platform/desktop/x11display.h"

namespace qvl {

// The global hotkey on X11: a passive grab of the key on the root window, one
// for each state of NumLock, CapsLock and ScrollLock so that a lit lock key
// does not hide the combination. Presses reach the handler through the
// toolkit's native event filter, on its own connection. When the keyboard
// mapping changes (another layout, a key moved), the grab follows the
// combination to its new key.
class X11Hotkey final : public GlobalHotkey, private QAbstractNativeEventFilter {
  public:
    X11Hotkey(X11Display display, HotkeyHandler pressed);
    ~X11Hotkey() override;
    X11Hotkey(const X11Hotkey&) = delete;
    X11Hotkey& operator=(const X11Hotkey&) = delete;

    void Register(bool enabled, std::int32_t shortcut) override;
    void Remove() override;
    long Atom() const override { return atom_; }
    bool Active() const override { return !grabs_.empty(); }
    bool Available() const override { return true; }

  private:
    struct Grab {
        xcb_keycode_t keycode;
        std::uint16_t modifiers;
    };

    // All grabs of the combination, or none when any one of them is taken:
    // a half-held hotkey would work only with some lock keys lit.
    void GrabAll(const std::vector<Grab>& wanted);
    void Ungrab(const std::vector<Grab>& grabs);
    bool ConnectionAlive() const;
    // Whether `event` says that keys or modifiers now sit elsewhere.
    bool MappingChanged(const xcb_generic_event_t& event) const;
    void Regrab();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    X11Display display_;
    HotkeyHandler pressed_;
    // The first event number of the keyboard extension; 0 without it.
    std::uint8_t xkbFirstEvent_ = 0;
    long atom_ = -1;
    // The combination asked for, grabbed or not, while registered.
    std::optional<std::int32_t> shortcut_;
    bool regrabPending_ = false;
    std::vector<Grab> grabs_;
    // Presses queued for the handler die with the hotkey.
    QObject deliveries_;
};

}  // namespace qvl
