// A viewer installation for one test: a program folder with modules built
// from sources by the module writer, the shipped English language module, and
// settings of this version in an isolated home, so no first-start box comes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "modulesource.h"
#include "platform/isolatedhome.h"
#include "platform/registry.h"
#include "support/tempdir.h"
#include "viewer/preferences/settingsstore.h"

namespace qvl::test {

inline constexpr const char* kGeneralIndex =
    "@text errlink\n"
    "This text is missing.\n"
    "@key IssueE Issue 1/99\n"
    "@key ShortE 1/99\n"
    "@key CompDate 1999-01-01\n";

class ViewerFolder {
  public:
    ViewerFolder() {
        Registry registry;
        registry.OpenKey(kSettingsKey, true);
        registry.WriteString("Version", kSettingsVersion);
        registry.WriteInteger("ShowAbout", 0);
        registry.CloseKey();
        const char* sample = std::getenv("QVL_SAMPLE_DIR");
        if (sample == nullptr) {
            throw std::runtime_error("QVL_SAMPLE_DIR names no sample database; run through ctest");
        }
        std::filesystem::copy_file(std::string(sample) + "/lang_eng.qvm", Dir() + "lang_eng.qvm");
    }

    const std::string& Dir() const { return dir_.Path(); }

    // Builds a module from its source into the program folder (or a folder
    // below it).
    void Module(const std::string& fileName, const std::string& source) const {
        const std::string path = dir_.Path() + fileName;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        dir_.Write(fileName, ParseModuleSource(source, fileName).Bytes());
    }

    // A catalogue of the systems given as "name=module" pairs, and the
    // general index.
    void Catalogue(const std::vector<std::pair<std::string, std::string>>& systems) const {
        std::string source = "@text systems\n";
        for (const auto& [name, module] : systems) {
            source += "ADD\n" + name + "\n" + name + "\n" + name + "\n" + module + "\n";
        }
        Module("systems.qvm", source);
        Module("genind.qvm", kGeneralIndex);
    }

    void Setting(const std::string& name, std::int32_t value) const {
        Registry registry;
        registry.OpenKey(kSettingsKey, true);
        registry.WriteInteger(name, value);
        registry.CloseKey();
    }

    void Text(const std::string& name, const std::string& value) const {
        Registry registry;
        registry.OpenKey(kSettingsKey, true);
        registry.WriteString(name, value);
        registry.CloseKey();
    }

    // Sets an environment variable until the end of the test.
    void Env(const std::string& name, const std::string& value) { home_.Set(name, value); }

  private:
    IsolatedHome home_;
    TempDir dir_;
};

}  // namespace qvl::test
