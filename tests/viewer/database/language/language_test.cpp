/*
 * Checks the language-module readers against small text files written into a temporary folder.
 * ReadLanguageHeader accepts a file by its VERSION and LANGUAGE lines. Language::LoadLanguage
 * fills the texts numbered 1000 to 1499 that LangText returns, and a later load overwrites only
 * the numbers the new file sets. LangFormat fills "%s" placeholders from a "|"-separated argument
 * string. Each test builds its own folder and Language object, so no state passes between them.
 */
#include "viewer/database/language.h"

#include <gtest/gtest.h>

#include "common/ioerror.h"
#include "viewer/database/language/languagefolder.h"

namespace qvl {
namespace {

// Key names match in any case, but values do not: "1.42 " with a trailing blank fails. A key with
// a leading blank, an empty language or a missing LANGUAGE line also fails. A repeated key takes
// its last value, so a later "VERSION=2.0" rejects the file. A missing file, or the folder path
// itself, yields "".
TEST(ReadLanguageHeaderTest, AcceptsOnlyVersionOnePointFourTwoWithALanguage) {
    struct Case {
        std::initializer_list<std::string> lines;
        const char* language;
    } cases[] = {
        {{"VERSION=1.42", "LANGUAGE=English"}, "English"},
        {{"version=1.42", "Language=Deutsch"}, "Deutsch"},
        {{"; a comment", "LANGUAGE=Deutsch", "1000=x", "VeRsIoN=1.42"}, "Deutsch"},
        {{"VERSION=1.42 ", "LANGUAGE=English"}, ""},
        {{"VERSION=1.41", "LANGUAGE=English"}, ""},
        {{"VERSION=1.42", "LANGUAGE="}, ""},
        {{"VERSION=1.42"}, ""},
        {{" VERSION=1.42", "LANGUAGE=English"}, ""},
        // The last line of a key counts.
        {{"VERSION=1.42", "LANGUAGE=English", "LANGUAGE=Deutsch"}, "Deutsch"},
        {{"VERSION=1.42", "LANGUAGE=English", "VERSION=2.0"}, ""},
        // Only "=" makes a line count; the text after it may hold more.
        {{"VERSION=1.42", "LANGUAGE=Eng=lish"}, "Eng=lish"},
    };
    // The same file is rewritten for every case, and the first line of each is printed on failure
    // to tell the cases apart.
    test::LanguageFolder folder;
    for (const Case& c : cases) {
        folder.Write("lang_x.qvm", c.lines);
        EXPECT_EQ(ReadLanguageHeader(folder.Path() + "lang_x.qvm"), c.language) << *c.lines.begin();
    }
    EXPECT_EQ(ReadLanguageHeader(folder.Path() + "missing.qvm"), "");
    EXPECT_EQ(ReadLanguageHeader(folder.Path()), "");
}

// The number is read from the line's leading digits after any blanks, so "1007x" gives 1007, and
// "$" marks hex, so "$3EE" gives 1006. Only the first "=" separates number from text. In the text,
// "\n" becomes CR, four backslashes become one, and two backslashes before n become a backslash
// and a CR. Texts are cut to 1000 characters. Unset numbers in range give "". Numbers below 1000
// give "ResErr: n!" and numbers above 1499 give "ResOOR: n!".
TEST(LoadLanguageTest, ReadsTextLinesByTheirRules) {
    test::LanguageFolder folder;
    folder.Write("LANG_ENG.QVM", {
                                     "VERSION=1.42",
                                     "LANGUAGE=English",
                                     "1001 =blank before the equals sign",
                                     "  1002=leading blanks",
                                     "1003=two\\nlines",
                                     "1004=four \\\\\\\\ backslashes",
                                     "1005=\\\\n is a backslash before a line break",
                                     "$3EE=hexadecimal 1006",
                                     "1007x=stops at the x",
                                     "1008=a=b",
                                     "999=below",
                                     "1500=above",
                                     "abc=no digits",
                                     "1009=" + std::string(1200, 'y'),
                                     "1010=",
                                     "1499=last",
                                 });
    Language language(folder.Path());
    // The name is matched without regard to case.
    language.LoadLanguage("lang_eng.qvm");
    EXPECT_EQ(language.CurrentName(), "English");
    EXPECT_EQ(language.CurrentFile(), "lang_eng.qvm");

    const std::pair<int, std::string> expected[] = {
        {1000, ""},
        {1001, "blank before the equals sign"},
        {1002, "leading blanks"},
        {1003, "two\rlines"},
        {1004, "four \\ backslashes"},
        {1005, "\\\r is a backslash before a line break"},
        {1006, "hexadecimal 1006"},
        {1007, "stops at the x"},
        {1008, "a=b"},
        {1009, std::string(1000, 'y')},
        {1010, ""},
        {1499, "last"},
        {999, "ResErr: 999!"},
        {1500, "ResOOR: 1500!"},
        {0, "ResErr: 0!"},
        {-5, "ResErr: -5!"},
    };
    for (const auto& [number, text] : expected) {
        EXPECT_EQ(language.LangText(number), text) << number;
    }
}

// Loading the German file after the English one replaces 1000 but leaves 1001, which the German
// file lacks, as the English text.
TEST(LoadLanguageTest, ASwitchKeepsTextsTheNewModuleLacks) {
    test::LanguageFolder folder;
    folder.Write("lang_eng.qvm", {"VERSION=1.42", "LANGUAGE=English", "1000=About", "1001=File"});
    folder.Write("lang_ger.qvm", {"VERSION=1.42", "LANGUAGE=Deutsch", "1000=Info"});
    Language language(folder.Path());
    language.LoadLanguage("lang_eng.qvm");
    language.LoadLanguage("LANG_GER.QVM");
    EXPECT_EQ(language.CurrentName(), "Deutsch");
    EXPECT_EQ(language.LangText(1000), "Info");
    EXPECT_EQ(language.LangText(1001), "File");
}

// A file that does not exist in the folder makes LoadLanguage throw IoError, where
// ReadLanguageHeader just returns "".
TEST(LoadLanguageTest, AModuleThatCannotBeReadIsAnIoError) {
    test::LanguageFolder folder;
    Language language(folder.Path());
    EXPECT_THROW(language.LoadLanguage("lang_eng.qvm"), IoError);
}

// Arguments fill placeholders left to right. With fewer arguments than placeholders the last one
// is repeated; extra arguments are dropped. An empty string, or a trailing "|", yields an empty
// argument. A "%" not followed by "s" is left as it is.
TEST(LangFormatTest, FillsPlaceholdersFromBarSeparatedArguments) {
    struct Case {
        const char* text;
        const char* arguments;
        const char* result;
    } cases[] = {
        {"from %s to %s", "3|17", "from 3 to 17"},
        {"from %s to %s", "3", "from 3 to 3"},
        {"from %s to %s", "3|17|99", "from 3 to 17"},
        {"%s, %s and %s", "a|b", "a, b and b"},
        {"%s%s", "", ""},
        {"no placeholder", "x|y", "no placeholder"},
        {"%s|%s", "a|", "a|"},
        // An argument is inserted once; its own "%s" is not filled.
        {"[%s] [%s]", "x%sy|z", "[x%sy] [z]"},
        {"[%s]", "%s", "[%s]"},
        {"100%", "x", "100%"},
    };
    test::LanguageFolder folder;
    for (const Case& c : cases) {
        // The file holds only text 1176, with no header lines, and LoadLanguage still loads it.
        folder.Write("lang.qvm", {"1176=" + std::string(c.text)});
        Language language(folder.Path());
        language.LoadLanguage("lang.qvm");
        EXPECT_EQ(language.LangFormat(1176, c.arguments), c.result)
            << c.text << " with " << c.arguments;
    }
}

}  // namespace
}  // namespace qvl
