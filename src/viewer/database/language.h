// Language modules: plain Windows-1252 text files "LANG*.QVM" in the program
// directory that give the user-interface texts, numbers 1000 to 1499.
//
//   VERSION=1.42
//   LANGUAGE=English
//   1019=Welcome!\nPlease check the settings.
//
// Texts stay Windows-1252 bytes; a "\n" in the file becomes a carriage return.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

inline constexpr int kFirstLanguageString = 1000;
inline constexpr int kLastLanguageString = 1499;
// Modules beyond this many are not offered.
inline constexpr std::size_t kMaxLanguageModules = 20;
inline constexpr const char* kEnglishModule = "lang_eng.qvm";
inline constexpr const char* kGermanModule = "lang_ger.qvm";
// The registry key of the program's settings, the chosen language among them.
inline constexpr const char* kSettingsKey = "\\SOFTWARE\\Quorvel 98\\";

// One module of the language table: its "LANGUAGE" value and its file name in
// upper case.
struct lngrec {
    std::string name;
    std::string fileName;

    bool operator==(const lngrec&) const = default;
};

// What besides the modules found decides the language at start-up.
struct LanguageChoice {
    std::string storedModule;  // the "Language-Module" setting; may be empty
    bool germanSystem = false;
};

// The "LANGUAGE" value of a valid module ("VERSION" exactly "1.42" and a
// non-empty "LANGUAGE"); empty for anything else, a file that cannot be opened
// included.
std::string ReadLanguageHeader(const std::string& path);

// The choice as this user's settings and locale give it. Creates the settings
// key when it is missing.
LanguageChoice LanguageChoiceFromSystem();

// The string table, the language table and the current module.
class Language {
  public:
    explicit Language(std::string programDir);

    // Fills the language table from the program directory and loads the
    // module chosen: the stored one, else the German or English default as
    // the system's language suggests, else the first found. FatalError when
    // no module is valid.
    void FindLanguageModules(const LanguageChoice& choice);

    // Reads the module's texts over the table (numbers the module lacks keep
    // their texts) and makes it the current module. The name is looked up in
    // the program directory without regard to case; IoError when it cannot be
    // read.
    void LoadLanguage(const std::string& fileName);

    // The text of a number; "ResErr: n!" below the range, "ResOOR: n!" above.
    std::string LangText(int number) const;
    // LangText with each "%s" filled, left to right, by the next of the
    // "|"-separated arguments; once no "|" is left, the remaining argument
    // fills every further "%s". Arguments are not searched for "%s" again.
    std::string LangFormat(int number, std::string_view arguments) const;

    const std::vector<lngrec>& Table() const { return table_; }
    const std::string& CurrentName() const { return currentName_; }
    const std::string& CurrentFile() const { return currentFile_; }

  private:
    std::string programDir_;
    std::array<std::string, kLastLanguageString - kFirstLanguageString + 1> texts_;
    std::vector<lngrec> table_;
    std::string currentName_;
    std::string currentFile_;
};

}  // namespace qvl
