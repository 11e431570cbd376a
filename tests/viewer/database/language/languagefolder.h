// A temporary program directory to put language modules in.
#pragma once

#include <initializer_list>
#include <string>

#include "support/tempdir.h"

namespace qvl::test {

class LanguageFolder {
  public:
    const std::string& Path() const { return dir_.Path(); }

    // Writes the lines with CR LF ends, as the modules ship.
    void Write(const std::string& name, std::initializer_list<std::string> lines) const {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        dir_.Write(name, bytes);
    }
    // A valid module with the given name and one text.
    void WriteModule(const std::string& name, const std::string& language,
                     const std::string& text1000) const {
        Write(name, {"VERSION=1.42", "LANGUAGE=" + language, "1000=" + text1000});
    }

  private:
    TempDir dir_;
};

}  // namespace qvl::test
