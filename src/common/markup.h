#pragma once

#include <string>
#include <string_view>

namespace qvl {

// Text for HTML and XML documents: "&", "<", ">" and '"' as references, so
// that it reads as text in an element and in a quoted attribute.
std::string EscapeMarkup(std::string_view text);

}  // namespace qvl
