// RAR 4 keeps a name that the archiver's code page cannot spell in two forms:
// the code-page (OEM) form, a zero byte, then a compressed form of the UTF-16
// name. The compressed form starts with a high byte shared by many characters,
// then flag bytes whose two-bit codes, from the top, say how each following
// character is stored:
//   0: one byte, the high byte zero
//   1: one byte, under the shared high byte
//   2: two bytes, low byte first
//   3: a run copied from the OEM form at the same positions: a length byte
//      (run of length + 2, bit 0x80 set: a correction byte follows, added to
//      each copied byte, which then goes under the shared high byte)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvl {

// The name in UTF-8. A form that ends early gives what was decoded up to there,
// one that gives nothing the OEM name; characters that UTF-16 cannot carry
// alone become U+FFFD.
std::string DecodeRarUnicodeName(std::string_view oemName, std::string_view encoded);

// The name field that RAR 4 archivers write for a UTF-8 name outside ASCII:
// the OEM form (ASCII kept, any other character as "_"), a zero byte and the
// compressed form. Nothing for an ASCII name or one that is not UTF-8.
std::optional<std::string> EncodeRarUnicodeName(std::string_view utf8Name);

}  // namespace qvl
