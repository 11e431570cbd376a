#pragma once

#include "platform/desktop/globalhotkey.h"

namespace qvl {

// The hotkey of a desktop that offers none (no X11 display, or a build
// without X11): it says so and never pretends to hold a key.
class NoHotkey final : public GlobalHotkey {
  public:
    void Register(bool enabled, std::int32_t shortcut) override;
    void Remove() override {}
    long Atom() const override { return -1; }
    bool Active() const override { return false; }
    bool Available() const override { return false; }
};

}  // namespace qvl
