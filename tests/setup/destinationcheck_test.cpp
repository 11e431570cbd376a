/*
 * Drives CheckDestination through a table of cases, using a ScriptedPrompter that answers from a
 * queue and records each text it shows as "ask:" or "error:", and a lambda that stands in for
 * free-space measurement. Each case checks whether the folder is accepted, the folder returned,
 * the free space reported and the texts shown; a second test checks the German question.
 */
#include "setup/destinationcheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "setup/scriptedprompter.h"
#include "support/tempdir.h"

namespace qvl::test {
namespace {

TEST(CheckDestination, NeedsTenMebibytesFreeAndAsksBeforeMakingAFolder) {
    TempDir dir;
    dir.Write("file", "x");
    const SetupTexts& texts = TextsFor(SetupLanguage::English);
    // This folder is returned whenever a case is rejected, so the caller keeps its previous
    // choice.
    const std::string old = "/previous/";
    // free is what the injected measurer reports, with nullopt meaning it cannot measure; answers
    // feed the prompter; shownFree is the expected freeSpace, -1 when unmeasurable and 0 when the
    // folder was missing and not made. The first two cases sit at the limit: 10485759 is one byte
    // under 10 × 1048576 and is refused, while 10485760 passes.
    const struct {
        const char* name;
        std::string path;
        std::optional<std::uint64_t> free;
        std::deque<bool> answers;
        bool accepted;
        std::string folder;
        std::int64_t shownFree;
        std::vector<std::string> shown;
    } cases[] = {
        {"just too little",
         dir.Path(),
         10485759,
         {},
         false,
         old,
         10485759,
         {"error:Not enough free diskspace on " + dir.Path()}},
        {"just enough", dir.Path(), 10485760, {}, true, dir.Path(), 10485760, {}},
        {"slash added",
         dir.Path().substr(0, dir.Path().size() - 1),
         20000000,
         {},
         true,
         dir.Path(),
         20000000,
         {}},
        {"unmeasurable",
         dir.Path(),
         std::nullopt,
         {},
         false,
         old,
         -1,
         {"error:Not enough free diskspace on " + dir.Path()}},
        {"empty field: current folder, no question", "", 10485760, {}, true, "", 10485760, {}},
        {"missing, No",
         dir.Path() + "new",
         20000000,
         {false},
         false,
         old,
         0,
         {"ask:" + dir.Path() + "new/ doesn't exist. Do you want to create it?"}},
        {"missing, Yes",
         dir.Path() + "a/b",
         20000000,
         {true},
         true,
         dir.Path() + "a/b/",
         20000000,
         {"ask:" + dir.Path() + "a/b/ doesn't exist. Do you want to create it?"}},
        {"cannot be made",
         dir.Path() + "file/sub",
         20000000,
         {true},
         false,
         old,
         0,
         {"ask:" + dir.Path() + "file/sub/ doesn't exist. Do you want to create it?",
          "error:Error creating " + dir.Path() + "file/sub/"}},
    };
    for (const auto& c : cases) {
        ScriptedPrompter prompter;
        prompter.answers = c.answers;
        std::string measured;
        const DestinationCheck result =
            CheckDestination(c.path, old, prompter, texts, [&](const std::string& path) {
                measured = path;
                return c.free;
            });
        EXPECT_EQ(result.accepted, c.accepted) << c.name;
        EXPECT_EQ(result.folder, c.folder) << c.name;
        EXPECT_EQ(result.freeSpace, c.shownFree) << c.name;
        EXPECT_EQ(prompter.shown, c.shown) << c.name;
        // An empty field stands for the current folder, so "." is measured while the returned
        // folder stays empty and no slash is added.
        if (c.path.empty()) {
            EXPECT_EQ(measured, ".") << c.name;
        }
    }
    // Only the Yes answer left a folder, and it made both levels a and b; "file/sub" cannot be
    // made because file is a regular file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "a/b"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "new"));
}

TEST(CheckDestination, GermanTexts) {
    ScriptedPrompter prompter;
    prompter.answers = {false};
    // The path does not exist and the answer is No, so only the German question is shown and no
    // error about the zero free space follows.
    CheckDestination("/nowhere/at/all", "", prompter, TextsFor(SetupLanguage::Deutsch),
                     [](const std::string&) { return std::optional<std::uint64_t>(0); });
    EXPECT_EQ(prompter.shown, std::vector<std::string>{
                                  "ask:/nowhere/at/all/ existiert nicht. Wollen Sie es anlegen?"});
}

}  // namespace
}  // namespace qvl::test
