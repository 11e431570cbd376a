/*
 * Tests how Language picks its module and how LanguageChoiceFromSystem reads the stored choice and
 * the locale. Each case writes modules into a fresh temporary folder, builds a Language over it,
 * calls FindLanguageModules with a LanguageChoice and checks both the chosen name and text 1000.
 * Further tests check the table of valid modules, the FatalError raised when no module is valid,
 * and the registry value and locale variables that LanguageChoiceFromSystem reads.
 */
#include <gtest/gtest.h>

#include "common/fatalerror.h"
#include "platform/isolatedhome.h"
#include "platform/registry.h"
#include "viewer/database/language.h"
#include "viewer/database/language/languagefolder.h"

namespace qvl {
namespace {

// The cases trace the order. A stored module that exists wins in any letter case. Otherwise the
// system default wins: lang_ger.qvm when germanSystem is set, else lang_eng.qvm. A stored name
// that is missing, invalid or leads out of the folder falls through to that default. When the
// default is absent or invalid, the module chosen is lang_fr.qvm ahead of lang_it.qvm, or the only
// valid one.
TEST(FindLanguageModulesTest, ChoosesStoredThenSystemDefaultThenFirstFound) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> modules;  // file, language ("" = invalid)
        // Aggregate order is storedModule, then germanSystem. An empty storedModule means no
        // choice is stored.
        LanguageChoice choice;
        const char* chosenName;
    } cases[] = {
        {"English system",
         {{"lang_eng.qvm", "English"}, {"lang_ger.qvm", "Deutsch"}},
         {"", false},
         "English"},
        {"German system",
         {{"lang_eng.qvm", "English"}, {"lang_ger.qvm", "Deutsch"}},
         {"", true},
         "Deutsch"},
        {"stored wins, any case",
         {{"lang_eng.qvm", "English"}, {"lang_ger.qvm", "Deutsch"}},
         {"LANG_GER.QVM", false},
         "Deutsch"},
        {"stored missing",
         {{"lang_eng.qvm", "English"}, {"lang_ger.qvm", "Deutsch"}},
         {"lang_fr.qvm", true},
         "Deutsch"},
        {"stored invalid",
         {{"lang_eng.qvm", "English"}, {"lang_fr.qvm", ""}},
         {"lang_fr.qvm", false},
         "English"},
        {"stored outside the program directory",
         {{"lang_eng.qvm", "English"}, {"lang_ger.qvm", "Deutsch"}},
         {"../lang_ger.qvm", false},
         "English"},
        {"no default present",
         {{"lang_it.qvm", "Italiano"},
          {"lang_fr.qvm",
           "Fran\xe7"
           "ais"}},
         {"", true},
         "Fran\xe7"
         "ais"},
        {"default invalid",
         {{"lang_ger.qvm", ""}, {"lang_it.qvm", "Italiano"}},
         {"", true},
         "Italiano"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so modules from one case never count in the next.
        test::LanguageFolder folder;
        for (const auto& [file, name] : c.modules) {
            // An empty name also gets VERSION=1.0 rather than 1.42, so that module is one the
            // reader rejects.
            folder.Write(file, {name.empty() ? "VERSION=1.0" : "VERSION=1.42", "LANGUAGE=" + name,
                                "1000=" + name});
        }
        Language language(folder.Path());
        language.FindLanguageModules(c.choice);
        EXPECT_EQ(language.CurrentName(), c.chosenName) << c.what;
        // Checking text 1000 as well as the name shows the chosen module was actually loaded, not
        // only named.
        EXPECT_EQ(language.LangText(1000), c.chosenName) << c.what;
    }
}

// Only names of the form lang_*.qvm are kept, so mylang.qvm and lang_eng.txt are left out. The
// module at VERSION=1.41 is rejected too. Entries pair the language name with the upper-cased file
// name, and LANG_ENG.QVM comes before LANG_GER.QVM.
TEST(FindLanguageModulesTest, TableHoldsValidModulesInUpperCaseUpToTwenty) {
    test::LanguageFolder folder;
    folder.WriteModule("lang_ger.qvm", "Deutsch", "x");
    folder.WriteModule("Lang_Eng.Qvm", "English", "x");
    folder.WriteModule("mylang.qvm", "Not a language module name", "x");
    folder.WriteModule("lang_eng.txt", "Not a language module name", "x");
    folder.Write("lang_old.qvm", {"VERSION=1.41", "LANGUAGE=Old"});
    Language language(folder.Path());
    language.FindLanguageModules({});
    EXPECT_EQ(language.Table(),
              (std::vector<lngrec>{{"English", "LANG_ENG.QVM"}, {"Deutsch", "LANG_GER.QVM"}}));

    // With the two earlier modules this makes 27 valid ones. The second scan must stop at
    // kMaxLanguageModules rather than hold them all.
    for (int i = 0; i < 25; ++i) {
        folder.WriteModule("lang_" + std::to_string(100 + i) + ".qvm", std::to_string(i), "x");
    }
    language.FindLanguageModules({});
    EXPECT_EQ(language.Table().size(), kMaxLanguageModules);
}

TEST(FindLanguageModulesTest, NoValidModuleHaltsTheProgram) {
    test::LanguageFolder folder;
    // The trailing space after 1.42 is enough to make the only module invalid.
    folder.Write("lang_eng.qvm", {"VERSION=1.42 ", "LANGUAGE=English"});
    Language language(folder.Path());
    try {
        language.FindLanguageModules({});
        FAIL() << "no FatalError";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "No Language files found! Program halted!");
    }
}

TEST(LanguageChoiceFromSystemTest, ReadsTheStoredModuleAndTheLocale) {
    test::IsolatedHome home;
    // LC_ALL and LC_MESSAGES take precedence over LANG in POSIX locale lookup, so they are unset
    // to let LANG alone decide.
    home.Set("LC_ALL", std::nullopt);
    home.Set("LC_MESSAGES", std::nullopt);
    home.Set("LANG", "de_DE.UTF-8");
    // Nothing is stored yet, so storedModule comes back empty while the German locale sets
    // germanSystem.
    LanguageChoice choice = LanguageChoiceFromSystem();
    EXPECT_EQ(choice.storedModule, "");
    EXPECT_TRUE(choice.germanSystem);

    Registry registry;
    EXPECT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvel 98", false));  // made by the first call
    registry.WriteString("Language-Module", "lang_eng.qvm");
    registry.CloseKey();
    // The English locale on the second call shows that germanSystem follows the environment on
    // each call, independent of the stored module.
    home.Set("LANG", "en_GB.UTF-8");
    choice = LanguageChoiceFromSystem();
    EXPECT_EQ(choice.storedModule, "lang_eng.qvm");
    EXPECT_FALSE(choice.germanSystem);
}

}  // namespace
}  // namespace qvl
