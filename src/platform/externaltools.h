// Programs of the desktop that the viewer starts on the user's request.
#pragma once

#include <string>
#include <string_view>

namespace qvl {

// The first of the usual calculators found on `path` (a PATH-style list),
// as a full file name; empty when there is none.
std::string FindCalculator(std::string_view path);

}  // namespace qvl
