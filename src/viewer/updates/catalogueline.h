// The fields of one update catalogue line, and the check of the file names it
// brings from the network.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

inline constexpr std::size_t kCatalogueFields = 20;

// The line split at every "::" into exactly kCatalogueFields fields: missing
// ones are empty, text past the last field is dropped. "\n" in every field
// but the keyword becomes a carriage return, which breaks lines in boxes.
std::vector<std::string> SplitCatalogueLine(std::string_view line);

// Why a name from the catalogue cannot be a file in the download folder: it
// is empty, leads elsewhere ("/", "\", "..") or holds control characters.
// Nothing when it is a plain file name.
std::optional<std::string> DownloadNameRefusal(std::string_view name);

}  // namespace qvl
