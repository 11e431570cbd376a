/*
 * Tests RegistryFile, which keeps one registry root as regedit text in a folder, and the
 * ParseRegedit and FormatRegedit functions it relies on. Each test builds changes with Set,
 * applies them through Update, then reads back either the raw file or the tree that Load returns.
 * Notices go to a static handler that the fixture installs for each test and clears in TearDown.
 * The cases pin down the exact text and permissions written, that an unchanged update leaves the
 * file alone, that damaged text is moved aside, and that a killed writer never leaves a mixture.
 */
#include "platform/registryfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/isolatedhome.h"
#include "platform/regeditformat.h"
#include "support/readfile.h"

namespace qvl {
namespace {

// Binary mode keeps the bytes exact, and the unnamed stream is flushed and closed before the
// statement ends.
void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The value under the key path, or nothing when the key or the value is
// missing.
std::optional<RegistryValue> ValueAt(const RegistryKey& root, const std::vector<std::string>& key,
                                     std::string_view name) {
    const RegistryKey* found = root.Find(key);
    const RegistryValue* value = found != nullptr ? found->FindValue(name) : nullptr;
    return value != nullptr ? std::optional<RegistryValue>(*value) : std::nullopt;
}

RegistryChange Set(const std::string& name, const std::string& text) {
    return {RegistryChange::Kind::SetValue,
            {"SOFTWARE", "Quorvel 98"},
            name,
            RegistryValue::String(text)};
}

class RegistryFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = home_.Root() + "/config/quorvel98/";
        RegistryFile::SetNoticeHandler([this](const std::string& notice) { notices_ += notice; });
    }
    // The handler captures this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override { RegistryFile::SetNoticeHandler(nullptr); }

    test::IsolatedHome home_;
    std::string folder_;
    std::string notices_;
};

TEST_F(RegistryFileTest, WritesReadableRegeditText) {
    RegistryFile file(folder_, "HKEY_CURRENT_USER");
    file.Update({Set("StartSys", "PC"),
                 {RegistryChange::Kind::SetValue,
                  {"SOFTWARE", "Quorvel 98"},
                  "SavePos",
                  RegistryValue::Number(1)}});
    // The parent key gets its own empty section, values keep the order of the changes, and a
    // number is written as eight hex digits.
    EXPECT_EQ(test::ReadFile(file.Path()),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\SOFTWARE]\n\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel 98]\n"
              "\"StartSys\"=\"PC\"\n"
              "\"SavePos\"=dword:00000001\n\n");
    // Masking with perms::all drops the special bits, so this demands exactly owner read and
    // write.
    EXPECT_EQ(std::filesystem::status(file.Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RegistryFileTest, AnUpdateThatChangesNothingLeavesTheFileAlone) {
    RegistryFile file(folder_, "HKEY_CURRENT_USER");
    file.Update({Set("StartSys", "PC"), Set("Browser", "")});
    struct stat before {};
    ASSERT_EQ(::stat(file.Path().c_str(), &before), 0);
    // The same changes again, including the empty string, must not count as a change.
    file.Update({Set("StartSys", "PC"), Set("Browser", "")});
    struct stat same {};
    ASSERT_EQ(::stat(file.Path().c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);  // the atomic writer replaces the file
    file.Update({Set("StartSys", "PSX")});
    struct stat changed {};
    ASSERT_EQ(::stat(file.Path().c_str(), &changed), 0);
    EXPECT_NE(changed.st_ino, before.st_ino);
    EXPECT_EQ(ValueAt(file.Load(), {"SOFTWARE", "Quorvel 98"}, "StartSys"),
              RegistryValue::String("PSX"));
}

TEST_F(RegistryFileTest, RejectsTextThatIsNotRegedit) {
    const std::string header = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n";
    // Each text breaks one rule: no header, another header, a value before any key, a foreign
    // root, an unclosed bracket or quote, an unknown escape, a dword not of eight hex digits,
    // trailing text, and an unsupported hex type.
    const char* damaged[] = {
        "",
        "Windows Registry Editor Version 5.00\n",
        "REGEDIT4\n\"Value\"=\"before any key\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"Unclosed=\"x\"\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"bad \\q escape\"\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=dword:123\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=dword:0000000g\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"x\" trailing\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=hex:01,02\n",
    };
    for (const char* text : damaged) {
        RegistryKey root;
        std::string error;
        EXPECT_FALSE(ParseRegedit(text, "HKEY_CURRENT_USER", root, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    RegistryKey root;
    std::string error;
    // Tolerated here are CRLF line ends, comment lines, an uppercase DWORD and a root name in
    // other case. 0000000A reads as 10, and the key and value lookups below ignore case.
    EXPECT_TRUE(ParseRegedit(header + "; a comment\r\n\"V\"=DWORD:0000000A\r\n",
                             "hkey_current_user", root, error))
        << error;
    EXPECT_EQ(ValueAt(root, {"a"}, "v"), RegistryValue::Number(10));
}

TEST_F(RegistryFileTest, ADamagedFileIsMovedAsideWithANoticeAndWritingGoesOn) {
    std::filesystem::create_directories(folder_);
    RegistryFile file(folder_, "HKEY_CURRENT_USER");
    WriteAll(file.Path(), "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE]\n\"half a line");

    // Load returns an empty tree and a notice instead of failing, and exactly one renamed copy
    // keeps the damaged bytes.
    EXPECT_TRUE(file.Load().Subkeys().empty());
    EXPECT_NE(notices_.find("damaged"), std::string::npos) << notices_;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.damaged-")) {
            ++aside;
            EXPECT_EQ(test::ReadFile(entry.path()),
                      "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE]\n\"half a line");
        }
    }
    EXPECT_EQ(aside, 1);

    file.Update({Set("StartSys", "PC")});
    EXPECT_EQ(ValueAt(file.Load(), {"SOFTWARE", "Quorvel 98"}, "StartSys"),
              RegistryValue::String("PC"));
}

// A writer killed at any moment leaves the old file or the new one, never a
// mixture, and the next writer clears away its temporary file.
TEST_F(RegistryFileTest, AKilledWriterLeavesTheOldOrTheNewFile) {
    RegistryFile file(folder_, "HKEY_CURRENT_USER");
    // Large values make each write long enough for a kill to land partway through it.
    const std::string big(20000, 'x');
    // Update returns the tree it wrote, so this is the exact text of version A. Version B is
    // formatted from a tree built only in memory.
    const std::string versionA =
        FormatRegedit(file.Update({Set("Text", "A" + big)}), "HKEY_CURRENT_USER");
    const std::string versionB = FormatRegedit(
        [&] {
            RegistryKey root;
            Set("Text", "B" + big).ApplyTo(root);
            return root;
        }(),
        "HKEY_CURRENT_USER");

    // The delay before the kill grows from 1.0 ms in round 0 to 14.3 ms in round 19, spreading the
    // kills over different points of a write.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child alternates B, A, B, ... and never returns. SIGKILL skips its destructors, so
        // it can leave a temporary file behind.
        if (child == 0) {
            for (int i = 0;; ++i) {
                file.Update({Set("Text", (i % 2 ? "A" : "B") + big)});
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + round * 700));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = test::ReadFile(file.Path());
        ASSERT_TRUE(text == versionA || text == versionB)
            << "round " << round << ", " << text.size() << " bytes";
    }
    // This Update from the parent must clear the killed child's temporary file, leaving only the
    // registry file and its lock.
    file.Update({Set("Text", "A" + big)});
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "HKEY_CURRENT_USER.reg" || name == "HKEY_CURRENT_USER.lock") << name;
    }
}

}  // namespace
}  // namespace qvl
