#pragma once

#include <string>
#include <string_view>

namespace qvl {

// Writes a file of the exported web site beside its name and renames it into
// place, so that the site never serves a half-written one. IoError naming the
// file when it cannot be written.
void WriteSiteFile(const std::string& path, std::string_view data);

}  // namespace qvl
