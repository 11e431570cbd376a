// Points HOME and the XDG folders at a fresh temporary folder for the life of
// a test, so tests never read or write the user's real settings.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/tempdir.h"

namespace qvl::test {

class IsolatedHome {
  public:
    IsolatedHome() : root_(dir_.Path().substr(0, dir_.Path().size() - 1)) {
        Set("HOME", root_ + "/home");
        Set("XDG_CONFIG_HOME", root_ + "/config");
        Set("XDG_DATA_HOME", root_ + "/data");
        Set("XDG_RUNTIME_DIR", root_ + "/runtime");
        std::filesystem::create_directories(root_ + "/home");
        std::filesystem::create_directories(root_ + "/runtime");
    }
    ~IsolatedHome() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    const std::string& Root() const { return root_; }

    // Sets or, with nothing, unsets a variable until the end of the test.
    void Set(const std::string& name, std::optional<std::string> value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    TempDir dir_;
    std::string root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace qvl::test
