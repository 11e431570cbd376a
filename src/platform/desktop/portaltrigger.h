// How the desktop portal names a key combination.
#pragma once

#include <cstdint>
#include <string>

namespace qvl {

// The combination of `shortcut` (the code the settings keep) as a portal
// shortcut trigger: modifiers "CTRL", "ALT" and "SHIFT" and the key's X
// keysym name, joined by "+" ("CTRL+ALT+d"). Empty when the code has no key.
std::string PortalTrigger(std::int32_t shortcut);

}  // namespace qvl
