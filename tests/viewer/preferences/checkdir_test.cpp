/*
 * Tests CheckDir and MakeDirPath. CheckDir takes a folder path by reference, gives it a trailing
 * slash, offers to create the folder when it is missing, and refuses it when its file system has
 * too little free space. MakeDirPath creates every level of a path. The fixture writes an English
 * language module with the three message formats the check uses, and makes a work folder under it.
 * Free space comes from an injected FreeSpaceSource, so the tests can check both the verdict and
 * which folder was measured.
 */
#include "viewer/preferences/checkdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "viewer/database/language/languagefolder.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

class CheckDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        modules_.Write("lang_eng.qvm", {"VERSION=1.42", "LANGUAGE=English", "1176=Create %s?",
                                        "1177=Cannot create %s", "1178=No room for %s"});
        language_.LoadLanguage("lang_eng.qvm");
        work_ = modules_.Path() + "work/";
        fs::create_directory(work_);
    }

    // Returns a source that always reports bytes and notes each path it is asked about in
    // measured_. It captures this, so it must not outlive the fixture.
    FreeSpaceSource Free(std::uint64_t bytes) {
        return [this, bytes](const std::string& path) {
            measured_.push_back(path);
            return std::optional<std::uint64_t>(bytes);
        };
    }

    test::LanguageFolder modules_;
    Language language_{modules_.Path()};
    test::ScriptedPrompter prompter_;
    std::string work_;
    std::vector<std::string> measured_;
};

TEST_F(CheckDirTest, AnExistingFolderGetsItsSlashWithoutAQuestion) {
    // The ".." is kept as typed and only the trailing slash is added. The path measured is that
    // slashed form.
    std::string path = work_ + "..";
    ASSERT_TRUE(CheckDir(path, prompter_, language_, Free(kMinFreeSpace)));
    EXPECT_EQ(path, work_ + "../");
    EXPECT_TRUE(prompter_.questions.empty());
    EXPECT_EQ(measured_, std::vector<std::string>{work_ + "../"});
}

TEST_F(CheckDirTest, AMissingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    std::string path = work_ + "games/new";
    // Answers are used in order. A no leaves nothing created, not even the parent "games".
    prompter_.answers = {false};
    EXPECT_FALSE(CheckDir(path, prompter_, language_, Free(kMinFreeSpace)));
    EXPECT_EQ(prompter_.questions, std::vector<std::string>{"Create " + work_ + "games/new/?"});
    EXPECT_FALSE(fs::exists(work_ + "games"));

    prompter_.answers = {true};
    // The second call asks again, so two questions are recorded, and yes creates both levels with
    // no error.
    EXPECT_TRUE(CheckDir(path, prompter_, language_, Free(kMinFreeSpace)));
    EXPECT_TRUE(fs::is_directory(work_ + "games/new"));
    EXPECT_EQ(prompter_.questions.size(), 2u);
    EXPECT_TRUE(prompter_.errors.empty());
}

TEST_F(CheckDirTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file where a folder must go makes creation fail even after the user agreed. The
    // failure is reported with the slashed path.
    std::ofstream(work_ + "file") << "in the way";
    std::string path = work_ + "file/sub";
    prompter_.answers = {true};
    EXPECT_FALSE(CheckDir(path, prompter_, language_, Free(kMinFreeSpace)));
    EXPECT_EQ(prompter_.errors, std::vector<std::string>{"Cannot create " + work_ + "file/sub/"});
}

TEST_F(CheckDirTest, RefusesAFileSystemWithLessThanTenMebibytesFree) {
    struct Case {
        std::uint64_t free;
        bool accepted;
    } cases[] = {{kMinFreeSpace - 1, false}, {kMinFreeSpace, true}, {0, false}};
    for (const Case& c : cases) {
        prompter_.errors.clear();
        std::string path = work_;
        EXPECT_EQ(CheckDir(path, prompter_, language_, Free(c.free)), c.accepted) << c.free;
        EXPECT_EQ(prompter_.errors.size(), c.accepted ? 0u : 1u) << c.free;
    }
    // Errors are cleared before each case, so only the message from the zero case remains here.
    EXPECT_EQ(prompter_.errors, std::vector<std::string>{"No room for " + work_});

    std::string unknown = work_;
    // A source that cannot tell the free space makes the check fail.
    EXPECT_FALSE(CheckDir(unknown, prompter_, language_,
                          [](const std::string&) { return std::optional<std::uint64_t>(); }));

    std::string empty;
    // An empty path is left empty, without a slash, and the free space is measured for "."
    // instead.
    EXPECT_TRUE(CheckDir(empty, prompter_, language_, Free(kMinFreeSpace)));
    EXPECT_EQ(empty, "");
    EXPECT_EQ(measured_.back(), ".");
}

TEST_F(CheckDirTest, MakeDirPathCreatesEveryLevelOfARelativePath) {
    const fs::path before = fs::current_path();
    // The relative paths resolve against the work folder. The old current folder is restored right
    // after the two calls, before any check.
    fs::current_path(work_);
    const bool made = MakeDirPath("Games/New");
    // Repeated and trailing slashes are accepted, and a path that already exists still counts as
    // success.
    const bool again = MakeDirPath("Games//New/");
    fs::current_path(before);
    EXPECT_TRUE(made);
    EXPECT_TRUE(again);
    EXPECT_TRUE(fs::is_directory(work_ + "Games/New"));
    EXPECT_TRUE(MakeDirPath(work_ + "abs/olute"));
    EXPECT_TRUE(fs::is_directory(work_ + "abs/olute"));
}

}  // namespace
}  // namespace qvl
