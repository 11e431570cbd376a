#pragma once

#include <string>

namespace qvl::net {

// The SHA-256 of a file's bytes in lower-case hexadecimal; empty when the
// file cannot be read.
std::string Sha256OfFile(const std::string& path);

}  // namespace qvl::net
