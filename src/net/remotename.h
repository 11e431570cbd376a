// Checks and spellings of the names a download request carries. They come
// from a catalogue on the network, so nothing in them may reach a path, a
// protocol line or a message unchecked.
#pragma once

#include <string>
#include <string_view>

namespace qvl::net {

// A name that can only mean a file in the download folder: not empty, no
// folder separators, no "..", no control characters.
bool IsPlainFileName(std::string_view name);

// Whether text holds a byte below 32 or DEL, which would end or forge a
// protocol line.
bool HasControlCharacter(std::string_view text);

// 64 hexadecimal digits.
bool IsSha256Text(std::string_view text);

// The path percent-encoded for a URL, keeping "/" and the characters that
// need no encoding.
std::string UrlPath(std::string_view path);

// The text fit for a message: control characters become "?".
std::string Printable(std::string_view text);

}  // namespace qvl::net
