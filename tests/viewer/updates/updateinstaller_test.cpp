/*
 * Runs the installer on real files. Archives in the update folder are tested, their entries are
 * compared by time with the modules in the program directory, newer ones are installed, and each
 * archive that passes is logged so that later runs skip it. Each test checks three things:
 * result.archives, which holds an outcome and the upper-cased archive name; the "kind: text" lines
 * gathered in feedback_.shown; and the files left in the program and temporary folders. The tests
 * cover damaged archives, member paths that reach for programs or outside the program directory,
 * ZIP wrappers, memory-mapped modules, the folder choice and the report text.
 */
#include "viewer/updates/updateinstaller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include "common/casefold.h"
#include "common/filedescriptor.h"
#include "viewer/updates/updatefixture.h"
#include "viewer/updates/updatereport.h"

namespace qvl {
namespace {

using test::File;
using test::kNewerTime;
using test::kSomeTime;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;
using Outcome = UpdateOutcome;
using Archives = std::vector<std::pair<UpdateOutcome, std::string>>;

class UpdateInstallerTest : public test::UpdateTest {
  protected:
    // Finds the archive by its on-disk name, not the folded one. When this returns false the
    // archive was never opened for testing, which is how a logged archive shows that it was passed
    // over.
    bool Tested(const std::string& name) const {
        return std::find(feedback_.shown.begin(), feedback_.shown.end(),
                         "label: TESTING " + name) != feedback_.shown.end();
    }
};

// The everyday run: a new archive is installed beside one logged before, and
// whatever is not an update is left alone.
TEST_F(UpdateInstallerTest, InstallsNewArchivesAndPassesOverLoggedOnes) {
    // The installed module and the archive entry have the same bytes and the same time. The first
    // run therefore reports the archive as UpToDate and logs it.
    Module("modules/pc.qvm", "old pc");
    Update("pc_qvu.rar", {File("modules/pc.qvm", "old pc", kSomeTime)});
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::UpToDate, "PC_QVU.RAR"}));

    Update("new.qvu", {File("modules/pc.qvm", "new pc", kNewerTime),
                       File("modules/snes.qvm", "new snes", kNewerTime)});
    updates_.Write("readme.txt", "not an update");
    // Clearing the feedback lets Tested() and front()/back() see only the second run.
    feedback_.shown.clear();
    const UpdateResult result = Install();

    // readme.txt gets no entry at all: only update archives are counted. Names are folded to upper
    // case, so "new.qvu" is reported as "NEW.QVU".
    EXPECT_THAT(result.archives, UnorderedElementsAre(std::pair{Outcome::Installed, "NEW.QVU"},
                                                      std::pair{Outcome::UpToDate, "PC_QVU.RAR"}));
    EXPECT_FALSE(Tested("pc_qvu.rar"));
    EXPECT_EQ(ProgramFile("modules/pc.qvm"), "new pc");
    EXPECT_EQ(ProgramFile("modules/snes.qvm"), "new snes");
    EXPECT_EQ(feedback_.shown.front(), "open: INSTALLING");
    EXPECT_EQ(feedback_.shown.back(), "close: EXTRACTING");
    // Each list has its heading, then the names joined with ", " and ended by ".", with "\r\r"
    // between the parts. CLOSING is added here because an archive was installed.
    EXPECT_EQ(UpdateReport(language_, result),
              "DONE\r\rInstalled:\r\rNEW.QVU.\r\rUp to date:\r\rPC_QVU.RAR.\r\rCLOSING");
    struct stat info {};
    ASSERT_EQ(::stat((Program() + "modules/snes.qvm").c_str(), &info), 0);
    // The file was written without any execute bit, so the mask 0111 leaves 0.
    EXPECT_EQ(info.st_mode & 0111, 0u) << "an update brings data, never a program";
}

TEST_F(UpdateInstallerTest, SecondRunFindsEverythingUpToDateWithoutTesting) {
    Update("a.qvu", {File("a.qvm", "new", kNewerTime)});
    Update("b_qvu.rar", {File("b.qvm", "new", kNewerTime)});
    Install();
    feedback_.shown.clear();

    const UpdateResult again = Install();
    EXPECT_THAT(again.archives, UnorderedElementsAre(std::pair{Outcome::UpToDate, "A.QVU"},
                                                     std::pair{Outcome::UpToDate, "B_QVU.RAR"}));
    EXPECT_FALSE(Tested("a.qvu"));
    EXPECT_FALSE(Tested("b_qvu.rar"));
    // Nothing was installed, so the run gives no reason to close the viewer.
    EXPECT_FALSE(again.Any(Outcome::Installed)) << "the viewer stays open";
}

// The installed module is newer than the archive's entry. The archive is still UpToDate and still
// logged, so the next run does not test it again.
TEST_F(UpdateInstallerTest, OlderModulesAreUpToDateAndLogged) {
    Module("pc.qvm", "current", kNewerTime);
    Update("old.qvu", {File("pc.qvm", "older", kSomeTime)});
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::UpToDate, "OLD.QVU"}));
    EXPECT_EQ(ProgramFile("pc.qvm"), "current");
    feedback_.shown.clear();
    Install();
    EXPECT_FALSE(Tested("old.qvu"));
}

// Once the log is cleared, the archive is tested again. The module now has the archive's time, so
// the outcome is UpToDate, not Installed.
TEST_F(UpdateInstallerTest, ClearingTheLogTestsEveryArchiveAgain) {
    Update("a.qvu", {File("a.qvm", "new", kNewerTime)});
    Install();
    ClearUpdateLog(registry_);
    feedback_.shown.clear();
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::UpToDate, "A.QVU"}));
    EXPECT_TRUE(Tested("a.qvu"));
}

// The module is put back with an older time, and the archive gets a new time. The changed time
// alone is enough for the installer to stop treating the archive as logged, so it tests the
// archive and installs it again.
TEST_F(UpdateInstallerTest, TouchedArchiveInstallsAgain) {
    const std::string archive = Update("a.qvu", {File("a.qvm", "new", kNewerTime)});
    Install();
    Module("a.qvm", "put back", kSomeTime);
    test::SetDosTime(archive, kNewerTime);
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::Installed, "A.QVU"}));
    EXPECT_EQ(ProgramFile("a.qvm"), "new");
}

// Each damaged archive fails its test, writes nothing and stays out of the
// log, so the next run tries it again.
TEST_F(UpdateInstallerTest, ArchivesThatFailTheTestWriteNothing) {
    // The cases are: the archive cut at half its length, one written with the final argument
    // false, a ZIP signature followed by text, an empty file, and a RAR5 archive with an encrypted
    // entry.
    const std::string good = test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new", kNewerTime)});
    RarWriterEntry locked = File("pc.qvm", "new", kNewerTime);
    locked.encrypted = true;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut.qvu", good.substr(0, good.size() / 2)},
        {"unfinished.qvu", test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new")}, false)},
        {"notrar.qvu", "PK\3\4 this is no RAR archive"},
        {"empty.qvu", ""},
        {"locked.qvu", test::RarBytes(RarFormat::Rar5, {locked})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder so that only its own archive is found.
        test::TempDir folder;
        folder.Write(c.name, c.bytes);
        Module("pc.qvm", "old");
        feedback_.shown.clear();
        // Running twice shows that a failed archive is not logged: the second run tests it again
        // and fails again.
        for (int run = 0; run < 2; ++run) {
            const UpdateResult result = installer_.Install(folder.Path());
            EXPECT_THAT(result.archives,
                        ElementsAre(std::pair{Outcome::TestFailed, FoldAZ(c.name)}));
        }
        // The abort text uses the file's own case, not the folded name.
        EXPECT_THAT(feedback_.shown, Contains("abort: TEST FAILED " + std::string(c.name)));
        EXPECT_EQ(ProgramFile("pc.qvm"), "old");
    }
}

// Every entry is checked, also one that brings nothing newer, before any
// module is replaced.
TEST_F(UpdateInstallerTest, DamageAnywhereInTheArchiveReplacesNothing) {
    // b.qvm is installed with kNewerTime. In the first pass the damaged entry is older than b.qvm
    // and would not be installed anyway; in the second pass it is newer. Either way the whole
    // archive must fail.
    Module("b.qvm", "current", kNewerTime);
    for (const bool damagedIsNewer : {false, true}) {
        SCOPED_TRACE(damagedIsNewer ? "newer entry damaged" : "older entry damaged");
        std::string bytes = test::RarBytes(
            RarFormat::Rar4, {File("a.qvm", "new a", kNewerTime),
                              File("b.qvm", "old b", damagedIsNewer ? kNewerTime + 2 : kSomeTime),
                              File("c.qvm", "new c", kNewerTime)});
        // The entry is stored uncompressed, so its text can be found in the bytes. Flipping one
        // bit makes its CRC check fail.
        bytes[bytes.find("old b")] ^= 1;
        test::WriteFile(Updates() + "damaged.qvu", bytes);
        EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::TestFailed, "DAMAGED.QVU"}));
        EXPECT_FALSE(std::filesystem::exists(Program() + "a.qvm"));
        EXPECT_EQ(ProgramFile("b.qvm"), "current");
        // Only b.qvm and the language module remain, so not even a.qvm, which comes before the
        // damage, was written.
        EXPECT_THAT(test::Tree(Program()), ElementsAre("b.qvm", "lang_eng.qvm"));
    }
}

TEST_F(UpdateInstallerTest, DamagedArchiveShowsItsCrcErrors) {
    std::string bytes = test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new data", kNewerTime)});
    bytes[bytes.find("new data")] ^= 1;
    // An archive is written first and then replaced by the damaged bytes under the same name.
    Update("crc.qvu", {});
    test::WriteFile(Updates() + "crc.qvu", bytes);
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::TestFailed, "CRC.QVU"}));
    // The CRC failure surfaces as a "message:" line that carries the RAR library's error text.
    EXPECT_THAT(feedback_.shown, Contains("message: UNRAR.DLL: " + TRAR::ErrorText(kRarBadData)));
}

// Updates arrive from the network unsigned: an archive that would replace
// a program or an executable file, or write outside the program directory,
// installs nothing at all and stays out of the log.
TEST_F(UpdateInstallerTest, ArchivesReachingForProgramsOrOutsideInstallNothing) {
    // This file is executable, so an archive member with its name must not replace it.
    Module("tool.sh", "#!/bin/sh\n");
    ::chmod((Program() + "tool.sh").c_str(), 0755);
    const struct {
        const char* member;
    } cases[] = {{"qvl98"}, {"QVLSETUP"}, {"bin/qvmtool"}, {"tool.sh"}, {"../outside.qvm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        test::TempDir folder;
        folder.Write("evil.qvu",
                     test::RarBytes(RarFormat::Rar4, {File("data.qvm", "data", kNewerTime),
                                                      File(c.member, "payload", kNewerTime)}));
        // Both runs fail, so a refused archive is never logged.
        for (int run = 0; run < 2; ++run) {
            const UpdateResult result = installer_.Install(folder.Path());
            ASSERT_EQ(result.archives.size(), 1u);
            EXPECT_TRUE(result.AnyFailed());
            EXPECT_FALSE(result.Any(Outcome::Installed));
        }
        // Even data.qvm, which is harmless on its own, is not written: refusal covers the whole
        // archive.
        EXPECT_FALSE(std::filesystem::exists(Program() + "data.qvm"));
        EXPECT_FALSE(std::filesystem::exists(Program() + "../outside.qvm"));
        EXPECT_FALSE(std::filesystem::exists(Program() + "qvl98"));
        EXPECT_EQ(ProgramFile("tool.sh"), "#!/bin/sh\n");
    }
}

// pc_upd.zip holds a member named after the ZIP with a .QVU extension, in a different case, and
// that member is installed. other.zip holds only "something.qvu", which does not match its name,
// so other.zip does not appear in the result at all.
TEST_F(UpdateInstallerTest, ZipWrappedUpdateInstallsItsInnerArchive) {
    const std::string inner = test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new", kNewerTime)});
    test::WriteZip(Updates() + "pc_upd.zip", {{"readme.txt", "x"}, {"PC_UPD.QVU", inner}});
    test::WriteZip(Updates() + "other.zip", {{"something.qvu", inner}});
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::Installed, "PC_UPD.ZIP"}));
    EXPECT_EQ(ProgramFile("pc.qvm"), "new");
    EXPECT_THAT(feedback_.shown, Contains("label: Scanning: pc_upd.zip"));
}

// Members are written by their own name into the temporary folder only, and
// a copy that an earlier ZIP left there never stands in for a missing one.
TEST_F(UpdateInstallerTest, ZipMembersStayInTheTemporaryFolder) {
    // The first run installs from pc_upd.zip and leaves its extracted copy in the temporary
    // folder.
    const std::string inner = test::RarBytes(RarFormat::Rar4, {File("pc.qvm", "new", kNewerTime)});
    test::WriteZip(Updates() + "pc_upd.zip", {{"PC_UPD.QVU", inner}});
    Install();
    Module("pc.qvm", "old");
    std::filesystem::remove(Updates() + "pc_upd.zip");
    // Neither member is named exactly PC_UPD.QVU, so a new ZIP with these members yields nothing
    // to install. The copy left in the temporary folder from the earlier ZIP must not be used in
    // its place.
    test::WriteZip(Updates() + "pc_upd.zip", {{"../pc_upd.qvu", inner}, {"/pc_upd.qvu", inner}});
    test::SetDosTime(Updates() + "pc_upd.zip", kNewerTime);  // not the logged copy
    EXPECT_THAT(Install().archives, IsEmpty());
    EXPECT_EQ(ProgramFile("pc.qvm"), "old");
    // Only QVL_RAR.TMP remains, so neither member was written anywhere under the temporary folder.
    EXPECT_THAT(test::Tree(temp_.Path()), ElementsAre("QVL_RAR.TMP"));
}

// The viewer reads its modules through mappings: replacing a module gives it
// a new file, while the mapping keeps the old one whole until the restart.
TEST_F(UpdateInstallerTest, MappedModuleKeepsItsOldBytes) {
    // "old module" is exactly 10 bytes, the length that is mapped. The mapping still reads the old
    // bytes after the install, which shows the installer gives the path a new file instead of
    // writing into the existing one.
    const std::string path = Module("pc.qvm", "old module");
    FileDescriptor file(::open(path.c_str(), O_RDONLY));
    void* mapped = ::mmap(nullptr, 10, PROT_READ, MAP_SHARED, file.Get(), 0);
    ASSERT_NE(mapped, MAP_FAILED);
    Update("pc.qvu", {File("pc.qvm", "new module", kNewerTime)});
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::Installed, "PC.QVU"}));
    EXPECT_EQ(std::string(static_cast<const char*>(mapped), 10), "old module");
    EXPECT_EQ(ProgramFile("pc.qvm"), "new module");
    ::munmap(mapped, 10);
}

// 10,000 files that are not updates surround a single archive, and only that archive is reported.
TEST_F(UpdateInstallerTest, LargeFolderInstallsOnlyItsUpdates) {
    for (int i = 0; i < 10'000; ++i) {
        test::WriteFile(Updates() + "file" + std::to_string(i) + ".txt", "");
    }
    Update("pc.qvu", {File("pc.qvm", "new", kNewerTime)});
    EXPECT_THAT(Install().archives, ElementsAre(std::pair{Outcome::Installed, "PC.QVU"}));
}

TEST_F(UpdateInstallerTest, MissingFolderIsNotSearched) {
    // A folder that does not exist and an empty path are not searched, and the installer shows no
    // feedback for either.
    EXPECT_FALSE(installer_.Install(Updates() + "gone/").searched);
    EXPECT_FALSE(installer_.Install("").searched);
    EXPECT_THAT(feedback_.shown, IsEmpty());
}

// How the folder is chosen, and that it is remembered whatever the answer.
TEST_F(UpdateInstallerTest, ChoosesTheFolder) {
    using Answer = UpdatePrompter::Answer;
    // The temporary folder serves as a second folder that exists.
    const std::string other = temp_.Path();
    // last is the value stored before the call, source is the folder passed in, answers are the
    // replies to the question, and picked is what the picker returns. chosen, remembered and asked
    // are the expected result, the expected stored value and the expected prompts. In short: a
    // given source is used without a question; a remembered folder is offered; No leads to the
    // picker; Cancel returns "" but keeps the stored value; a missing source returns "" yet is
    // still stored.
    const struct {
        const char* what;
        std::string last;
        std::string source;
        std::vector<Answer> answers;
        std::string picked;
        std::string chosen;
        std::string remembered;
        std::vector<std::string> asked;
    } cases[] = {
        {"source", Updates(), other, {}, "", other, other, {}},
        {"nothing remembered", "", "", {}, other, other, other, {"browse: PICK"}},
        {"yes",
         Updates(),
         "",
         {Answer::Yes},
         "",
         Updates(),
         Updates(),
         {"question: FROM " + Updates() + "?"}},
        {"no",
         Updates(),
         "",
         {Answer::No},
         other,
         other,
         other,
         {"question: FROM " + Updates() + "?", "browse: PICK"}},
        {"cancel",
         Updates(),
         "",
         {Answer::Cancel},
         other,
         "",
         Updates(),
         {"question: FROM " + Updates() + "?"}},
        {"picker cancelled", "", "", {}, "", "", "", {"browse: PICK"}},
        {"missing", "", Updates() + "gone", {}, "", "", Updates() + "gone", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The value is rewritten for every case because the previous case changed it.
        registry_.OpenKey(kSettingsKey, true);
        registry_.WriteString("LastUpgrDir", c.last);
        registry_.CloseKey();
        test::ScriptedUpdatePrompter prompter;
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        prompter.pickedFolder = c.picked;
        EXPECT_EQ(installer_.ChooseFolder(c.source, prompter), c.chosen);
        EXPECT_EQ(prompter.asked, c.asked);
        // A new Registry on the same folder shows that the value reached storage and did not just
        // stay in memory.
        Registry reread(RegistryRoot::CurrentUser, config_.Path());
        reread.OpenKey(kSettingsKey, false);
        EXPECT_EQ(reread.ReadString("LastUpgrDir"), c.remembered);
    }
}

}  // namespace
}  // namespace qvl
