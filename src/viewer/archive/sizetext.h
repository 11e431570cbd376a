#pragma once

#include <cstdint>
#include <string>

namespace qvl {

// A byte count as the archive panel shows it: up to 102,399 in bytes, then in
// kilobytes ("100k") and from 10 MiB on in megabytes ("10M"), rounded to the
// nearest whole number with halves to even.
std::string SizeText(std::int64_t bytes);

}  // namespace qvl
