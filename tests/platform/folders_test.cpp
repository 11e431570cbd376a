/*
 * Checks the platform's folder and settings helpers: the settings, data and private temporary
 * folders, the program folder, locale detection, free space, autostart and desktop-entry Exec
 * quoting. Each fixture test runs inside an IsolatedHome, which points HOME and the XDG folders
 * below a fresh temporary root and restores them afterwards. So expected paths are built from
 * home_.Root(), and home_.Set changes end with the test.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/ioerror.h"
#include "platform/autostart.h"
#include "platform/desktopentry.h"
#include "platform/diskspace.h"
#include "platform/isolatedhome.h"
#include "platform/systemlanguage.h"
#include "support/readfile.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
  protected:
    test::IsolatedHome home_;
};

// A relative XDG_CONFIG_HOME is treated like an unset one; both then fall back below HOME, to
// .config and .local/share.
TEST_F(FoldersTest, XdgFoldersFallBackToTheHomeFolderWhenUnsetOrRelative) {
    EXPECT_EQ(RegistryDir(), home_.Root() + "/config/quorvel98/");
    EXPECT_EQ(WindowsDir(), home_.Root() + "/data/quorvel98/");
    home_.Set("XDG_CONFIG_HOME", "relative/config");
    home_.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(ConfigHome(), home_.Root() + "/home/.config/");
    EXPECT_EQ(WindowsDir(), home_.Root() + "/home/.local/share/quorvel98/");
}

// The test executable must be named platform_test, since the folder is recognised by finding that
// file in it.
TEST_F(FoldersTest, ProgramDirIsTheFolderOfTheRunningProgram) {
    const std::string dir = ProgramDir();
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "platform_test"));
    EXPECT_EQ(ModuleDir(dir), dir + "modules/");
}

// Masking with perms::all compares only the mode bits, so owner_all means owner-only access; after
// everyone is granted access, a second call must return the same path and take that access back.
TEST_F(FoldersTest, WinTempDirIsAPrivateFolderOfThisUser) {
    const std::string temp = WinTempDir();
    EXPECT_EQ(temp, home_.Root() + "/runtime/quorvel98/");
    EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);

    // Our own folder left readable by others is made private again.
    fs::permissions(temp, fs::perms::all);
    EXPECT_EQ(WinTempDir(), temp);
    EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A symlink to another folder and a plain file at the expected path each make WinTempDir throw
// IoError, instead of being used.
TEST_F(FoldersTest, WinTempDirRefusesALinkOrAFileInItsPlace) {
    const std::string temp = home_.Root() + "/runtime/quorvel98";
    fs::create_directory(home_.Root() + "/elsewhere");
    fs::create_directory_symlink(home_.Root() + "/elsewhere", temp);
    EXPECT_THROW(WinTempDir(), IoError);
    fs::remove(temp);
    std::ofstream(temp) << "not a folder";
    EXPECT_THROW(WinTempDir(), IoError);
}

TEST_F(FoldersTest, WinTempDirRefusesAFolderOfAnotherUser) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can make a folder that belongs to someone else";
    }
    const std::string temp = home_.Root() + "/runtime/quorvel98";
    fs::create_directory(temp);
    // Handing the folder to another uid needs root; a folder owned by anyone but the caller must
    // make WinTempDir throw.
    ASSERT_EQ(::chown(temp.c_str(), 65534, 65534), 0);
    EXPECT_THROW(WinTempDir(), IoError);
}

// The first of LC_ALL, LC_MESSAGES and LANG with a non-empty value decides. "C" in LC_ALL wins
// over German values below it, empty strings are passed over so de_CH in LANG counts, and nothing
// set at all means not German.
TEST_F(FoldersTest, GermanSystemFollowsTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        bool german;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, "de_AT", "en_US", true},
        {"C", "de_DE", "de_DE", false},
        {"", "", "de_CH", true},
        {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        home_.Set("LC_ALL", c.all ? std::optional<std::string>(c.all) : std::nullopt);
        home_.Set("LC_MESSAGES",
                  c.messages ? std::optional<std::string>(c.messages) : std::nullopt);
        home_.Set("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        EXPECT_EQ(IsGermanSystem(), c.german)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(FoldersTest, FreeSpaceOfAMissingPathIsThatOfItsNearestParent) {
    const auto existing = FreeDiskSpace(home_.Root());
    const auto missing = FreeDiskSpace(home_.Root() + "/not/yet/there/");
    ASSERT_TRUE(existing && missing);
    EXPECT_GT(*existing, 0u);
    // Same file system; allow for other writers between the two calls.
    EXPECT_LT(*existing > *missing ? *existing - *missing : *missing - *existing, 64u << 20);
}

// SetAutostart writes a Run value naming QVL98.EXE in the given folder, left unescaped, and a
// desktop entry. The entry's Exec quotes the lower-case program path and puts two backslashes
// before $ in the file. AutostartEnabled starts false because the isolated home has no entry.
TEST_F(FoldersTest, AutostartWritesAndRemovesTheRunValueAndTheDesktopEntry) {
    Registry registry;
    EXPECT_FALSE(AutostartEnabled());
    SetAutostart(registry, "/opt/my $games/", true);
    EXPECT_TRUE(AutostartEnabled());
    std::string text = test::ReadFile(AutostartEntryPath());
    EXPECT_NE(text.find("Exec=\"/opt/my \\\\$games/qvl98\" /T\n"), std::string::npos) << text;
    registry.OpenKey(kRunKey, false);
    EXPECT_EQ(registry.ReadString("QVL98"), "/opt/my $games/QVL98.EXE /T");

    // A line break in the folder must not break the entry into two lines.
    SetAutostart(registry, "/opt/odd\nname/", true);
    text = test::ReadFile(AutostartEntryPath());
    // The break appears in the file as a backslash followed by n, which keeps Exec on one line.
    EXPECT_NE(text.find("Exec=\"/opt/odd\\nname/qvl98\" /T\n"), std::string::npos) << text;

    SetAutostart(registry, "/opt/my $games/", false);
    EXPECT_FALSE(AutostartEnabled());
    registry.OpenKey(kRunKey, false);
    EXPECT_FALSE(registry.ValueExists("QVL98"));
}

// Without user-dirs.dirs the desktop is HOME/Desktop. With it, only an uncommented XDG_DESKTOP_DIR
// line counts: $HOME is expanded, an absolute path is used as is, a relative one falls back to the
// default, and other entries are ignored.
TEST_F(FoldersTest, DesktopAndMenuFoldersFollowTheUsersSettings) {
    EXPECT_EQ(DesktopDir(), home_.Root() + "/home/Desktop/");
    const struct {
        const char* line;
        std::string desktop;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"", home_.Root() + "/home/Arbeitsfläche/"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"", "/srv/desk/"},
        {"XDG_DESKTOP_DIR=\"relative\"", home_.Root() + "/home/Desktop/"},
        {"# XDG_DESKTOP_DIR=\"/commented\"", home_.Root() + "/home/Desktop/"},
    };
    fs::create_directories(home_.Root() + "/config");
    for (const auto& c : cases) {
        std::ofstream(home_.Root() + "/config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                                               << c.line << "\n";
        EXPECT_EQ(DesktopDir(), c.desktop) << c.line;
    }
    EXPECT_EQ(ApplicationsDir(), home_.Root() + "/data/applications/");
    EXPECT_EQ(MergedMenusDir(), home_.Root() + "/config/menus/applications-merged/");
}

// The program is always quoted, but arguments only when they contain a space or are empty, and %
// is doubled to %%.
TEST(DesktopExec, QuotesTheProgramAndArgumentsThatNeedIt) {
    EXPECT_EQ(DesktopExec("/opt/qvl98/qvlsetup", {"/opt/qvl98/setup.log", "/T"}),
              "\"/opt/qvl98/qvlsetup\" /opt/qvl98/setup.log /T");
    EXPECT_EQ(DesktopExec("/opt/a b/x", {"/my games/50% off/setup.log", ""}),
              "\"/opt/a b/x\" \"/my games/50%% off/setup.log\" \"\"");
}

}  // namespace
}  // namespace qvl
