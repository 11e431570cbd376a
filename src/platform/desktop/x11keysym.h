// Which X11 key symbol a Windows virtual-key code stands for.
#pragma once

#include <cstdint>

namespace qvl {

// The key symbol of `virtualKey` on a US layout, or 0 where X11 has no key
// for it: mouse buttons, the modifier keys themselves, the lock keys (their
// state is what a grab ignores), unassigned codes.
std::uint32_t KeysymFromVirtualKey(unsigned virtualKey);

}  // namespace qvl
