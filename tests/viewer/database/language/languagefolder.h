// A temporary program directory to put language modules in.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qvl::test {

class LanguageFolder {
  public:
    LanguageFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvl-lang-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern + "/";
    }
    ~LanguageFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

    const std::string& Path() const { return path_; }

    // Writes the lines with CR LF ends, as the modules ship.
    void Write(const std::string& name, std::initializer_list<std::string> lines) const {
        std::ofstream out(path_ + name, std::ios::binary);
        for (const std::string& line : lines) {
            out << line << "\r\n";
        }
    }
    // A valid module with the given name and one text.
    void WriteModule(const std::string& name, const std::string& language,
                     const std::string& text1000) const {
        Write(name, {"VERSION=1.42", "LANGUAGE=" + language, "1000=" + text1000});
    }

  private:
    std::string path_;
};

}  // namespace qvl::test
