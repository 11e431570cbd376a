#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qvl {

// Gives the next bytes of a stream: how many it put into the buffer, 0 at
// the end, negative on a read error.
using ByteSource = std::function<long(char* buffer, std::size_t size)>;

// Replaces the file at `path` with everything `source` gives, streaming, so
// that a crash or kill at any moment leaves the old file or the new one: the
// bytes go to a temporary file beside it, which is flushed and renamed over
// the old name. The new file gets mode 0644, never an execute bit. IoError
// names the file; a read error of the source leaves the old file.
void ReplaceFileFrom(const std::string& path, const ByteSource& source);

}  // namespace qvl
