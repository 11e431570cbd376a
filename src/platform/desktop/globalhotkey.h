// A key combination that calls the program from anywhere on the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qvl {

// Called on the window thread when the hotkey is pressed, with the time stamp
// of the key press (0 where the desktop gives none). It must not throw: it
// runs inside the toolkit's event dispatch.
using HotkeyHandler = std::function<void(std::uint32_t time)>;

class GlobalHotkey {
  public:
    // The atom id is the registration's name on the display, as the program
    // has always called it.
    static constexpr const char* kAtomName = "QVL98Hotkey";

    virtual ~GlobalHotkey() = default;

    // Drops any earlier registration; when `enabled`, names the registration
    // and grabs the combination of `shortcut` (the code the settings keep).
    // A combination that another program holds, or that has no key on this
    // desktop, is simply not grabbed: the hotkey then does nothing.
    virtual void Register(bool enabled, std::int32_t shortcut) = 0;
    // Releases the grab, if there is one. The name itself stays: X11 keeps
    // an atom as long as the server runs.
    virtual void Remove() = 0;
    // The registration's id; -1 when none.
    virtual long Atom() const = 0;
    // Whether presses of the combination reach the handler now.
    virtual bool Active() const = 0;
    // Whether this desktop can have a global hotkey at all.
    virtual bool Available() const = 0;
};

// The X11 hotkey where the program runs on an X11 display, otherwise one that
// reports itself unavailable.
std::unique_ptr<GlobalHotkey> MakeGlobalHotkey(HotkeyHandler pressed);

}  // namespace qvl
