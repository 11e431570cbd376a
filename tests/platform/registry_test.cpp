/*
 * Checks Registry, a store of Windows-style keys and typed string or integer values kept below
 * RegistryDir(). Keys are backslash paths, and key and value names match without regard to case.
 * OpenKey selects the key that later reads and writes act on, and a fresh Registry object shows
 * what reached the store. Each test gets its own IsolatedHome, so the store starts empty.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/ioerror.h"
#include "platform/folders.h"
#include "platform/isolatedhome.h"

namespace qvl {
namespace {

// The same key also opens without the outer backslashes and in other case.
constexpr const char* kSettingsKey = "\\SOFTWARE\\Quorvel 98\\";

class RegistryTest : public ::testing::Test {
  protected:
    test::IsolatedHome home_;
};

// Leaving the inner block destroys the first object, so the second reads only what was stored.
// Quotes, backslashes, a line break and UTF-8 bytes come back unchanged, a large negative integer
// keeps its sign, and an empty string still counts as a value.
TEST_F(RegistryTest, ValuesSurviveAFreshObjectWithTheirTypes) {
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
        registry.WriteString("StartSys", "PC");
        registry.WriteString("Browser", "/opt/a \"quoted\" \\ path\nsecond line \xc3\xbc");
        registry.WriteInteger("TextFixedFontColour", -2147483640);
        registry.WriteInteger("Hotkey_VK", 49220);
        registry.WriteString("Empty", "");
        registry.CloseKey();
    }
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\quorvel 98", false));
    EXPECT_EQ(registry.ReadString("startsys"), "PC");
    EXPECT_EQ(registry.ReadString("BROWSER"), "/opt/a \"quoted\" \\ path\nsecond line \xc3\xbc");
    EXPECT_EQ(registry.ReadInteger("TextFixedFontColour"), -2147483640);
    EXPECT_EQ(registry.ReadInteger("Hotkey_VK"), 49220);
    EXPECT_EQ(registry.ReadString("Empty"), "");
    // The other type, or no value, reads as nothing.
    EXPECT_EQ(registry.ReadInteger("StartSys"), std::nullopt);
    // Reading a value with the other type's method gives nullopt, just as a missing name does.
    EXPECT_EQ(registry.ReadString("Hotkey_VK"), std::nullopt);
    EXPECT_EQ(registry.ReadString("Missing"), std::nullopt);
    EXPECT_FALSE(registry.ValueExists("Missing"));
}

// Writes under names that differ only in case hit one value, which keeps the first spelling and
// takes the last type written.
TEST_F(RegistryTest, AWriteReplacesTheValueWhateverTheCaseOfItsName) {
    Registry registry;
    registry.OpenKey(kSettingsKey, true);
    registry.WriteString("ShowPC", "true");
    registry.WriteString("SHOWPC", "false");
    registry.WriteInteger("showpc", 1);
    EXPECT_EQ(registry.ValueNames(), std::vector<std::string>{"ShowPC"});
    EXPECT_EQ(registry.ReadInteger("ShowPc"), 1);
}

// OpenKey without create fails on a missing key, while with create it makes every missing key
// along the path. KeyNames lists only direct children, unsorted: psx, made first, comes before pc.
// DeleteKey also matches without case, removes the whole subtree, and returns false once nothing
// is left.
TEST_F(RegistryTest, KeysAreListedCreatedOnlyWhenAskedAndDeletedWithEverythingBelow) {
    Registry registry;
    EXPECT_FALSE(registry.OpenKey(kSettingsKey, false));
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvel 98\\Upgrade\\psx", true));
    registry.WriteString("File", "psx.qvu");
    registry.OpenKey("\\SOFTWARE\\Quorvel 98\\Upgrade\\pc", true);
    registry.OpenKey(kSettingsKey, false);
    registry.WriteString("StartSys", "PC");
    EXPECT_EQ(registry.KeyNames(), (std::vector<std::string>{"Upgrade"}));
    registry.OpenKey("\\software\\QUORVEL 98\\upgrade", false);
    EXPECT_EQ(registry.KeyNames(), (std::vector<std::string>{"psx", "pc"}));

    EXPECT_TRUE(registry.DeleteKey("\\SOFTWARE\\Quorvel 98\\UPGRADE"));
    EXPECT_FALSE(registry.DeleteKey("\\SOFTWARE\\Quorvel 98\\Upgrade"));
    registry.CloseKey();

    Registry fresh;
    EXPECT_FALSE(fresh.KeyExists("\\SOFTWARE\\Quorvel 98\\Upgrade\\psx"));
    ASSERT_TRUE(fresh.OpenKey(kSettingsKey, false));
    EXPECT_EQ(fresh.ReadString("StartSys"), "PC");
    EXPECT_TRUE(fresh.KeyNames().empty());
}

// DeleteValue matches the name without case and returns false for a name already gone; the removal
// persists while other values stay.
TEST_F(RegistryTest, DeletedValuesStayDeleted) {
    {
        Registry registry;
        registry.OpenKey(kSettingsKey, true);
        registry.WriteString("QVL98", "/opt/qvl/QVL98.EXE /T");
        registry.WriteString("Other", "kept");
    }
    {
        Registry registry;
        registry.OpenKey(kSettingsKey, false);
        EXPECT_TRUE(registry.DeleteValue("qvl98"));
        EXPECT_FALSE(registry.DeleteValue("qvl98"));
    }
    Registry registry;
    registry.OpenKey(kSettingsKey, false);
    EXPECT_FALSE(registry.ValueExists("QVL98"));
    EXPECT_EQ(registry.ReadString("Other"), "kept");
}

// Both roots hold a value under the same key and name, and the user root must keep its own.
TEST_F(RegistryTest, TheTwoRootsAreSeparate) {
    {
        Registry user(RegistryRoot::CurrentUser);
        user.OpenKey(kSettingsKey, true);
        user.WriteString("InstDir", "user");
        Registry machine(RegistryRoot::LocalMachine);
        machine.OpenKey(kSettingsKey, true);
        machine.WriteString("InstDir", "machine");
    }
    Registry user(RegistryRoot::CurrentUser);
    user.OpenKey(kSettingsKey, false);
    EXPECT_EQ(user.ReadString("InstDir"), "user");
}

// When Flush throws, the pending change stays in the object: it is still readable and reaches the
// store on the next successful Flush.
TEST_F(RegistryTest, AFailedWriteKeepsItsChangesForTheNextOne) {
    Registry registry;
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    registry.WriteString("StartSys", "PSX");
    // A file where the settings folder belongs makes the write fail, even for
    // root.
    const std::string folder = RegistryDir();
    // Dropping the trailing slash gives the settings folder's own path, where the blocking file
    // goes; its parent ConfigHome must exist first.
    const std::string inTheWay = folder.substr(0, folder.size() - 1);
    std::filesystem::create_directories(ConfigHome());
    std::ofstream(inTheWay) << "not a folder";
    EXPECT_THROW(registry.Flush(), IoError);
    EXPECT_EQ(registry.ReadString("StartSys"), "PSX");

    std::filesystem::remove(inTheWay);
    registry.Flush();
    Registry fresh;
    ASSERT_TRUE(fresh.OpenKey(kSettingsKey, false));
    EXPECT_EQ(fresh.ReadString("StartSys"), "PSX");
}

// Two forked children each write 25 values into different keys at the same time. If a write
// replaced the file from a stale copy, the other child's values would be lost, and a count below
// 25 would show it.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceKeepEachOthersValues) {
    constexpr int kValuesEach = 25;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            Registry registry;
            for (int i = 0; i < kValuesEach; ++i) {
                // Every write is its own read-modify-write of the file.
                registry.OpenKey(child == 0 ? "\\SOFTWARE\\Quorvel 98" : "\\SOFTWARE\\Setup", true);
                registry.WriteInteger("Value" + std::to_string(i), i);
                registry.CloseKey();
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Registry registry;
    for (const char* key : {"\\SOFTWARE\\Quorvel 98", "\\SOFTWARE\\Setup"}) {
        ASSERT_TRUE(registry.OpenKey(key, false));
        EXPECT_EQ(registry.ValueNames().size(), static_cast<std::size_t>(kValuesEach)) << key;
    }
}

}  // namespace
}  // namespace qvl
