/*
 * Tests ParseSetupOptions, which turns command-line arguments and the setup folder into a script
 * path and the choices for a silent install.
 */
#include "setup/setupoptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvl {
namespace {

// Options match only in lower case, so "/LANG" is taken as a path. Leftover arguments are joined
// with single blanks to name the script, and with none left the script is setup.ini in the given
// folder. "/lang" followed by another argument is joined into the name.
TEST(SetupOptions, ScriptIsSetupIniUnlessTheRestNamesOneJoinedWithBlanks) {
    const struct {
        std::vector<std::string> arguments;
        std::string script;
    } cases[] = {
        {{}, "/cd/setup.ini"},
        {{"/lang"}, "/cd/setup.ini"},
        {{"--silent", "/lang"}, "/cd/setup.ini"},
        {{"/LANG"}, "/LANG"},
        {{"/home/me/My", "Games/QVL98/setup.log"}, "/home/me/My Games/QVL98/setup.log"},
        {{"/lang", "x"}, "/lang x"},
        {{"--silent", "/opt/qvl98/setup.log"}, "/opt/qvl98/setup.log"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSetupOptions(c.arguments, "/cd/").script, c.script);
    }
}

// "--dest" takes the next argument as its value. A "--dest" with no value, or an unknown option,
// throws std::invalid_argument.
TEST(SetupOptions, SilentChoicesAndErrors) {
    const SetupOptions options = ParseSetupOptions(
        {"--silent", "--dest", "/opt/q", "--minimum", "--no-desktop", "--menu", "--no-group"}, "/");
    EXPECT_TRUE(options.silent);
    EXPECT_EQ(options.dest, "/opt/q");
    EXPECT_TRUE(options.minimum);
    EXPECT_FALSE(options.desktop);
    EXPECT_TRUE(options.menu);
    EXPECT_FALSE(options.group);
    const SetupOptions defaults = ParseSetupOptions({}, "/");
    EXPECT_FALSE(defaults.silent);
    EXPECT_TRUE(defaults.desktop);
    EXPECT_FALSE(defaults.menu);
    EXPECT_TRUE(defaults.group);
    EXPECT_THROW(ParseSetupOptions({"--dest"}, "/"), std::invalid_argument);
    EXPECT_THROW(ParseSetupOptions({"--quiet"}, "/"), std::invalid_argument);
}

}  // namespace
}  // namespace qvl
