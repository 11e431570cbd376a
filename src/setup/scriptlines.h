#pragma once

#include <cstddef>
#include <string>

namespace qvl {

// Splits a script into lines. A line ends at CR, CR LF or LF, so scripts
// written on any system read alike; Ctrl-Z ends the text. Text that is not
// valid UTF-8 is taken as Windows-1252, as setup scripts of old were written.
class ScriptLines {
  public:
    explicit ScriptLines(const std::string& bytes);

    // False at the end of the text.
    bool Next(std::string& line);

  private:
    std::string text_;
    std::size_t at_ = 0;
};

bool IsValidUtf8(const std::string& text);

}  // namespace qvl
