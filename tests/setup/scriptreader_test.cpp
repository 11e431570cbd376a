/*
 * Tests for reading the setup script: ScriptLines splits raw script bytes into lines, and
 * ScriptReader turns those lines into a SetupState while reporting through a ScriptedPrompter. The
 * fixture fills a temporary setup folder with files of known sizes, a hidden file, a folder and a
 * RAR archive, so group byte counts can be checked against fixed numbers. Read writes the script
 * as setup.ini into that same folder before reading it, so setup.ini is itself one of the files
 * that wildcards can match. Tests that read twice reuse state_ and reset it by hand where earlier
 * values must not carry over.
 */
#include "setup/scriptreader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/formatkb.h"
#include "platform/folders.h"
#include "platform/isolatedhome.h"
#include "platform/registry.h"
#include "rar/rarfixture.h"
#include "setup/scriptedprompter.h"
#include "setup/scriptlines.h"
#include "setup/setupkeys.h"

namespace qvl::test {
namespace {

// "LF CR is two ends" shows that only CR followed by LF is merged into one line end, so LF then CR
// yields an empty line between. Text that is not valid UTF-8 is read as Windows-1252, while valid
// UTF-8 passes through unchanged.
TEST(ScriptLines, EndAtCrCrLfOrLfAndStopAtCtrlZ) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "a=1\r\nb=2\r\n", {"a=1", "b=2"}},
        {"CR only", "a=1\rb=2\r", {"a=1", "b=2"}},
        {"LF only", "a=1\nb=2", {"a=1", "b=2"}},
        {"empty lines kept", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"Ctrl-Z ends the text",
         "a=1\r\n\x1A"
         "b=2\r\n",
         {"a=1"}},
        {"Windows-1252 becomes UTF-8",
         "UIName=Gr\xF6\xDF"
         "e\r\n",
         {"UIName=Größe"}},
        {"UTF-8 stays", "UIName=Größe\n", {"UIName=Größe"}},
    };
    for (const auto& c : cases) {
        ScriptLines lines(c.bytes);
        std::vector<std::string> got;
        // Next fills line in place and returns false once no line remains.
        for (std::string line; lines.Next(line);) {
            got.push_back(line);
        }
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

class ScriptReaderTest : public ::testing::Test {
  protected:
    // The sizes are chosen so the sums are easy to check: 3000 + 2048 + 1024 = 6072 for the
    // program files and 5000 + 700 = 5700 for the archive members. modules.qvm is made a folder so
    // that a wildcard or an exact name can be seen to skip it.
    void SetUp() override {
        state_.setupDir = setup_.Path();
        setup_.Write("QVL98", std::string(3000, 'x'));
        setup_.Write("Lang_Eng.QVM", std::string(2048, 'e'));
        setup_.Write("lang_ger.qvm", std::string(1024, 'g'));
        setup_.Write(".hidden", "h");
        std::filesystem::create_directory(setup_.Path() + "modules.qvm");
        setup_.Write("PCFILES.RAR",
                     RarBytes(RarFormat::Rar4, {File("pc/a.txt", std::string(5000, 'a')),
                                                File("pc/b.txt", std::string(700, 'b'))}));
    }

    // Reads the script from the setup folder.
    bool Read(const std::string& bytes, SetupLanguage language = SetupLanguage::English) {
        state_.language = language;
        // A fresh ScriptReader is built on each call, but it writes into the shared state_.
        return ScriptReader(state_, prompter_).Read(setup_.Write("setup.ini", bytes));
    }

    IsolatedHome home_;
    TempDir setup_;
    SetupState state_;
    ScriptedPrompter prompter_;
};

// Section names match whatever their case. Lines before any section, and those under [any], apply
// to both languages, while a later Title under [deutsch] overrides the earlier one only for
// German.
TEST_F(ScriptReaderTest, SectionsOfEitherCaseFilterTheLinesOfTheOtherLanguage) {
    const std::string script =
        "Title=both\r\n[ENGLISH]\r\nLink=QVL98\r\n[deutsch]\r\nLink=QVL98 deutsch\r\n"
        "Title=nur deutsch\r\n[any]\r\nPGroup=Quorvel 98\r\n";
    ASSERT_TRUE(Read(script, SetupLanguage::English));
    EXPECT_EQ(state_.title, "both");
    EXPECT_EQ(state_.linkName, "QVL98");
    EXPECT_EQ(state_.programGroup, "Quorvel 98");

    // The reset also clears setupDir, so it has to be set again before the second read.
    state_ = SetupState{};
    state_.setupDir = setup_.Path();
    ASSERT_TRUE(Read(script, SetupLanguage::Deutsch));
    EXPECT_EQ(state_.title, "nur deutsch");
    EXPECT_EQ(state_.linkName, "QVL98 deutsch");
    EXPECT_EQ(state_.programGroup, "Quorvel 98");
}

// %Self% expands to the setup folder path, which ends in a slash. The same two characters, a
// backslash and n, become a path separator in Delete but a CR in WelcomeMsg and UIAsk. WelcomeMsg
// is shown at once as information. The keyless line, the empty key and the unknown key add nothing
// to shown.
TEST_F(ScriptReaderTest, MacrosInEveryLineAndLineBreaksInMessagesOnly) {
    ASSERT_TRUE(
        Read("Source=%Self%\r\nDest=%Programme%QVL98\\\r\n"
             "Delete=old\\news.txt\r\nWelcomeMsg=Hello\\nworld\r\n"
             "UIAsk=Really?\\nAll of it?\r\nTitle=%Self%%Self%\r\nkeyless\r\n=x\r\n"
             "Unknown=1\r\n"));
    EXPECT_EQ(state_.source, setup_.Path());
    EXPECT_EQ(state_.dest, ProgramFilesDir() + "QVL98/");
    EXPECT_EQ(state_.deletes, std::vector<std::string>{"old/news.txt"});
    EXPECT_EQ(state_.uiAsk, "Really?\rAll of it?");
    EXPECT_EQ(state_.title, setup_.Path() + setup_.Path());
    EXPECT_EQ(prompter_.shown, std::vector<std::string>{"info:Hello\rworld"});
}

// Additems patterns match regardless of case, while entries keep the spelling found on disk. An @
// entry adds up the sizes of the archive's members. A missing archive, an empty pattern and a bare
// @ add no entry.
TEST_F(ScriptReaderTest, GroupsCountMatchingFilesAndArchiveMembers) {
    std::string script = "Source=%Self%\r\n";
    script += "Group=Program\r\nAdditems=qvl98\r\nAdditems=LANG_*.qvm\r\nEnd\r\n";
    script += "Group=Archive\r\nAdditems=@pcfiles.rar\r\nAdditems=@missing.rar\r\nEnd\r\n";
    script += "Group=Nothing\r\nAdditems=*.none\r\nAdditems=\r\nAdditems=@\r\nEnd\r\n";
    script += "Group=Everything\r\nAdditems=*\r\nAdditems=modules.qvm\r\nEnd\r\n";
    // Inside a block nothing is replaced and only Additems counts.
    script += "Group=Raw\r\nTitle=inside\r\nAdditems=%Self%\r\n";
    ASSERT_TRUE(Read(script));
    ASSERT_EQ(state_.groups.size(), 5u);
    const auto& program = state_.groups[0];
    EXPECT_EQ(program.entries, (std::vector<std::string>{"QVL98", "Lang_Eng.QVM", "lang_ger.qvm"}));
    EXPECT_EQ(program.bytes, 3000 + 2048 + 1024);
    EXPECT_EQ(state_.groups[1].entries, std::vector<std::string>{"@PCFILES.RAR"});
    EXPECT_EQ(state_.groups[1].bytes, 5700);
    EXPECT_TRUE(state_.groups[2].entries.empty());
    // An empty group has 0 bytes, which formats as "000 KB".
    EXPECT_EQ(FormatKB(state_.groups[2].bytes), "000 KB");
    // Hidden files count, folders do not.
    EXPECT_EQ(state_.groups[3].entries.size(), 6u);
    // The Raw group is never closed by End, yet it is still kept when the script ends.
    EXPECT_EQ(state_.groups[4].name, "Raw");
    EXPECT_TRUE(state_.groups[4].entries.empty());
    // Title inside the Raw block is ignored, so the default title stays.
    EXPECT_EQ(state_.title, kDefaultTitle);
    for (const auto& group : state_.groups) {
        EXPECT_TRUE(group.checked) << group.name;
    }
}

// Thirty Delete lines and thirty groups are all read back.
TEST_F(ScriptReaderTest, NoFixedLimitOnGroupsOrDeletes) {
    std::string script;
    for (int i = 0; i < 30; ++i) {
        script +=
            "Delete=f" + std::to_string(i) + "\r\nGroup=g" + std::to_string(i) + "\r\nEnd\r\n";
    }
    ASSERT_TRUE(Read(script));
    EXPECT_EQ(state_.groups.size(), 30u);
    EXPECT_EQ(state_.deletes.size(), 30u);
}

// ReqFile matches regardless of case, so LANG_GER.QVM finds lang_ger.qvm. The first file that is
// missing shows an error and stops the reading, so the Title line after it is never applied.
TEST_F(ScriptReaderTest, AMissingRequiredFileEndsTheReading) {
    EXPECT_TRUE(Read("Source=%Self%\r\nReqFile=qvl98\r\nReqFile=LANG_GER.QVM\r\n"));
    EXPECT_FALSE(Read("Source=%Self%\r\nReqFile=unrar.so\r\nTitle=never\r\n"));
    EXPECT_EQ(prompter_.shown, std::vector<std::string>{
                                   "error:Could not find neccessary file to run setup: unrar.so"});
    EXPECT_EQ(state_.title, kDefaultTitle);
}

// Dest gains a trailing slash. Once InstDir is stored under kSettingsKey, the next read takes that
// folder instead of Dest.
TEST_F(ScriptReaderTest, ThePreviousInstallationFolderWinsOverDest) {
    ASSERT_TRUE(Read("Dest=/opt/qvl98\r\n"));
    EXPECT_EQ(state_.dest, "/opt/qvl98/");
    Registry registry;
    registry.OpenKey(kSettingsKey, true);
    registry.WriteString("InstDir", "/home/me/games/qvl98/");
    registry.CloseKey();
    ASSERT_TRUE(Read("Dest=/opt/qvl98\r\n"));
    EXPECT_EQ(state_.dest, "/home/me/games/qvl98/");
}

// A script that is missing makes Read return false and Status 1, and it shows exactly one message
// that names the file.
TEST_F(ScriptReaderTest, AScriptThatCannotBeReadIsReported) {
    SetupState state;
    ScriptReader reader(state, prompter_);
    EXPECT_FALSE(reader.Read(setup_.Path() + "nothing.ini"));
    EXPECT_EQ(reader.Status(), 1);
    ASSERT_EQ(prompter_.shown.size(), 1u);
    EXPECT_NE(prompter_.shown[0].find("nothing.ini"), std::string::npos) << prompter_.shown[0];
}

}  // namespace
}  // namespace qvl::test
