// A private folder for the inputs that a reader only takes as files: made on
// first use, removed with its content when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qvl::fuzz {

inline const std::string& ScratchFolder() {
    // Never destroyed, so that it is still there when the folder is removed
    // at exit.
    static const std::string* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvlfuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return new std::string(pattern + "/");
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(*folder, ignored);
                                      }) == 0;
    static_cast<void>(removedAtExit);
    return *folder;
}

}  // namespace qvl::fuzz
