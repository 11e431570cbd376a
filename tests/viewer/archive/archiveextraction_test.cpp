/*
 * Tests how one entry's folder is listed and extracted from a RAR module. Each test builds a Rar5
 * archive with test::RarBytes, writes it into a temporary folder as MODULE.QVM and lists it with
 * ShowArchive under a link name. ExtractJobFor or OpenJobFor then builds a job, Run performs it,
 * and Finish or FinishOpen turns the result into boxes that RecordingFeedback keeps in order. The
 * cases cover row listing, selected and full extraction, damage and other errors, opening one row
 * through the temporary folder, cancelling and the password. SizeText is tested on its own first.
 */
#include "viewer/archive/archiveextraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rar/rarfixture.h"
#include "support/tempdir.h"
#include "viewer/archive/recordingfeedback.h"
#include "viewer/archive/sizetext.h"
#include "viewer/database/language/languagefolder.h"

namespace qvl {
namespace {

using test::File;
using test::Folder;
using test::RecordingFeedback;
using test::Tree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SizeText, RoundsToKilobytesAndMegabytesWithHalvesToEven) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1'536, "1536"},
        {102'399, "102399"},
        {102'400, "100k"},
        {102'912, "100k"},  // 100.5k: the even neighbour
        {103'936, "102k"},  // 101.5k
        {10'485'759, "10240k"},
        {10'485'760, "10M"},
        {11'010'048, "10M"},  // 10.5M
        {11'534'336, "11M"},
        {3'000'000'000, "2861M"},  // beyond 32 bits
    };
    // The streamed byte count names the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
    }
}

// Members are built in declaration order: language_ needs folder_, and extraction_ needs language_
// and feedback_. Moving the declarations would break that.
class ArchiveExtractionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Texts 1157 and 1158 are the success and failure boxes, which appear as "Extracted." and
        // "Failed." in the expectations below.
        folder_.Write("lang_eng.qvm",
                      {"VERSION=1.42", "LANGUAGE=English", "1157=Extracted.", "1158=Failed."});
        language_.LoadLanguage("lang_eng.qvm");
    }

    // Builds a Rar5 archive from the entries and lists it; the link defaults to Game.
    void List(const std::vector<RarWriterEntry>& entries, const std::string& link = "Game") {
        const std::string bytes = test::RarBytes(RarFormat::Rar5, entries);
        List(bytes, link);
    }
    void List(const std::string& bytes, const std::string& link) {
        // Every listing overwrites the same MODULE.QVM, so a test can list several archives in
        // turn.
        extraction_.ShowArchive(dir_.Write("MODULE.QVM", bytes), link);
    }
    std::string Target() const { return dir_.Path() + "out/"; }

    test::TempDir dir_;
    test::LanguageFolder folder_;
    Language language_{folder_.Path()};
    RecordingFeedback feedback_;
    ArchiveExtraction extraction_{language_, feedback_};
};

// Only files below the link's folder become rows, and the match ignores case: GAME/ and game/ both
// count. OTHERGAME/, GAMEX/, a file named Game and the folder entry itself give no row. The file
// column drops the folder prefix, and full keeps the stored name.
TEST_F(ArchiveExtractionTest, ListsOnlyTheFilesBelowTheEntrysFolderWhateverTheCase) {
    List({Folder("GAME"), File("GAME/readme.txt", std::string(102'400, 'r')),
          File("game/sub/b.txt", "b"), File("OTHERGAME/x.txt", "x"), File("GAMEX/y.txt", "y"),
          File("Game", "a file named like the folder")});
    const std::vector<ArchiveRow>& rows = extraction_.Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The 102400-byte file shows 100k in both size columns, by SizeText's rule.
    EXPECT_EQ(rows[0],
              (ArchiveRow{"readme.txt", "100k", "100k", test::kSomeTime, "GAME/readme.txt"}));
    EXPECT_EQ(rows[1].file, "sub/b.txt");
    EXPECT_EQ(rows[1].full, "game/sub/b.txt");
}

TEST_F(ArchiveExtractionTest, ShownNamesAreCutAt100Characters) {
    // 120 characters, so the cut at 100 is visible; full stays whole for extraction.
    const std::string longName(120, 'n');
    List({File("Game/" + longName, "x")});
    ASSERT_EQ(extraction_.Rows().size(), 1u);
    EXPECT_EQ(extraction_.Rows()[0].file, longName.substr(0, 100));
    EXPECT_EQ(extraction_.Rows()[0].full, "Game/" + longName);
}

// An empty or all-false selection extracts every row. Otherwise only the true positions are
// extracted, indexed in row order a.txt, b.txt, sub/c.txt. Written paths lose the Game/ prefix,
// and sub is created for the file inside it.
TEST_F(ArchiveExtractionTest, ExtractsTheSelectedRowsOrAllWithoutTheEntrysFolder) {
    const struct {
        std::vector<bool> selected;
        std::vector<std::string> tree;
    } cases[] = {
        {{}, {"a.txt", "b.txt", "sub", "sub/c.txt"}},
        {{false, false, false}, {"a.txt", "b.txt", "sub", "sub/c.txt"}},
        {{true, false, true}, {"a.txt", "sub", "sub/c.txt"}},
    };
    List({File("Game/a.txt", "a"), File("Game/b.txt", "b"), File("Game/sub/c.txt", "c"),
          File("Other/d.txt", "d")});
    for (const auto& c : cases) {
        // Each case starts from a missing target and empty feedback, so its tree and boxes are its
        // own.
        std::filesystem::remove_all(Target());
        feedback_ = {};
        const std::optional<ExtractJob> job =
            extraction_.ExtractJobFor(c.selected, Target(), "Doom [CHEATS]");
        ASSERT_TRUE(job);
        const bool ok = extraction_.Run(*job);
        extraction_.Finish(ok, false);
        EXPECT_EQ(Tree(Target()), c.tree);
        EXPECT_THAT(feedback_.boxes, ElementsAre("information: Extracted."));
        // One progress call for each file in the job.
        EXPECT_EQ(feedback_.files.size(), job->names.size());
    }
    // extractedCount adds up across the three runs: 3, 3 and then 2 files.
    EXPECT_EQ(extraction_.Handlers().extractedCount, 3 + 3 + 2);
}

// Folders alone give no rows. ExtractJobFor then returns no job and shows a message: the title, a
// carriage return, and the UNRAR text.
TEST_F(ArchiveExtractionTest, AnEntryWithoutFilesSaysSoAndExtractsNothing) {
    List({Folder("Game"), Folder("Game/empty"), File("Other/x.txt", "x")});
    EXPECT_THAT(extraction_.Rows(), IsEmpty());
    EXPECT_FALSE(extraction_.ExtractJobFor({}, Target(), "Doom II [CHEATS]"));
    EXPECT_THAT(feedback_.boxes,
                ElementsAre("message: Doom II [CHEATS]\rUNRAR: No files to extract"));
}

// Changing one stored byte makes that file's check fail. Only with updateRun set does the CRC
// message come before the failure box. In both runs good.txt is still written.
TEST_F(ArchiveExtractionTest, ADamagedFileIsReportedOnlyDuringAnUpdateRun) {
    std::string bytes = test::RarBytes(
        RarFormat::Rar5, {File("Game/bad.txt", "damaged here"), File("Game/good.txt", "fine")});
    // Relies on the file's content appearing verbatim in the archive bytes, so find can locate it.
    bytes[bytes.find("damaged here")] = 'D';
    List(bytes, "Game");
    for (const bool updateRun : {false, true}) {
        feedback_ = {};
        extraction_.Handlers().updateRun = updateRun;
        const bool ok = extraction_.Run(*extraction_.ExtractJobFor({}, Target(), "t"));
        extraction_.Finish(ok, false);
        const std::vector<std::string> crcBox = {"message: UNRAR.DLL: CRC error, data damaged"};
        std::vector<std::string> expected = updateRun ? crcBox : std::vector<std::string>{};
        expected.push_back("error: Failed.");
        EXPECT_EQ(feedback_.boxes, expected) << updateRun;
        EXPECT_EQ(test::ReadFile(Target() + "good.txt"), "fine");
    }
}

// Bytes that are not an archive already fail at listing, and the box quotes the component's text.
TEST_F(ArchiveExtractionTest, OtherErrorsAreShownWithTheComponentsText) {
    List(std::string("not an archive"), "Game");
    EXPECT_THAT(feedback_.boxes, ElementsAre("message: UNRAR.DLL: File is not valid RAR archive"));
}

// With true as Finish's second argument the success box is left out, but the file is still
// written.
TEST_F(ArchiveExtractionTest, SuccessDuringTheHtmlExportShowsNoMessage) {
    List({File("Game/a.txt", "a")});
    extraction_.Finish(extraction_.Run(*extraction_.ExtractJobFor({}, Target(), "t")), true);
    EXPECT_THAT(feedback_.boxes, IsEmpty());
    EXPECT_EQ(test::ReadFile(Target() + "a.txt"), "a");
}

// OpenJobFor writes one row below temp/QVL_RAR.TMP, keeping its path below the entry folder.
// substr(5) drops the five characters of "Game/". The 120-character name is written in full, not
// cut to 100 as in the list.
TEST_F(ArchiveExtractionTest, ADoubleClickedFileGoesToTheTemporaryFolder) {
    const std::string longName(120, 'n');
    List({File("Game/a.txt", "a"), File("Game/sub/b.txt", "b"), File("Game/" + longName, "n")});
    const std::string temp = dir_.Path() + "temp/";
    for (const std::size_t row : {1u, 2u}) {
        const bool ok = extraction_.Run(extraction_.OpenJobFor(row, temp));
        EXPECT_TRUE(ok);
        const std::string file = extraction_.FinishOpen(row, temp, ok);
        EXPECT_EQ(file, temp + "QVL_RAR.TMP/" + extraction_.Rows()[row].full.substr(5));
        EXPECT_EQ(test::ReadFile(file), row == 1 ? "b" : "n");
    }
    // Only the two opened rows are there; row 0's a.txt was never asked for.
    EXPECT_THAT(Tree(temp + "QVL_RAR.TMP"), ElementsAre(longName, "sub", "sub/b.txt"));
    EXPECT_THAT(feedback_.boxes, IsEmpty());
}

// Whatever lies in the temporary folder, or beside it, from before is never
// opened in place of the file the extraction could not write.
TEST_F(ArchiveExtractionTest, ADoubleClickOpensOnlyWhatItsExtractionWrote) {
    std::string damaged = test::RarBytes(RarFormat::Rar5, {File("Game/a.txt", "damaged here")});
    damaged[damaged.find("damaged here")] = 'D';
    // In the first case a damaged file has a stale copy waiting where the open would put it. In
    // the second, a stored name climbs out with .. to a file that already exists beside
    // QVL_RAR.TMP. In both, FinishOpen must return an empty path and the failure box must come
    // last.
    const struct {
        std::string bytes;
        const char* stale;  // below the temporary folder
    } cases[] = {
        {damaged, "QVL_RAR.TMP/a.txt"},
        {test::RarBytes(RarFormat::Rar5, {File("Game/../outside.txt", "new")}), "outside.txt"},
    };
    const std::string temp = dir_.Path() + "temp/";
    for (const auto& c : cases) {
        List(c.bytes, "Game");
        ASSERT_EQ(extraction_.Rows().size(), 1u);
        std::filesystem::create_directories(std::filesystem::path(temp + c.stale).parent_path());
        test::WriteFile(temp + c.stale, "stale");
        feedback_ = {};
        const bool ok = extraction_.Run(extraction_.OpenJobFor(0, temp));
        EXPECT_FALSE(ok) << c.stale;
        EXPECT_EQ(extraction_.FinishOpen(0, temp, ok), "") << c.stale;
        ASSERT_FALSE(feedback_.boxes.empty());
        EXPECT_EQ(feedback_.boxes.back(), "error: Failed.");
    }
    // By the end the stale a.txt under QVL_RAR.TMP is gone.
    EXPECT_FALSE(std::filesystem::exists(temp + "QVL_RAR.TMP/a.txt"));
}

// Cancel called from the first file's progress callback stops inside its 1 MiB. Neither file
// remains, only a.txt was begun, and no box is shown.
TEST_F(ArchiveExtractionTest, CancellingStopsInsideTheFileAndShowsNoVerdict) {
    List({File("Game/a.txt", std::string(1 << 20, 'a')), File("Game/b.txt", "b")});
    feedback_.onFile = [this] { extraction_.Cancel(); };
    const bool ok = extraction_.Run(*extraction_.ExtractJobFor({}, Target(), "t"));
    extraction_.Finish(ok, false);
    EXPECT_FALSE(ok);
    EXPECT_THAT(feedback_.files, ElementsAre("Game/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(Target() + "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(Target() + "b.txt"));
    EXPECT_THAT(feedback_.boxes, IsEmpty());

    // The next run is not cancelled by the last one.
    feedback_.onFile = nullptr;
    // The cancel does not stay set: the next run completes.
    EXPECT_TRUE(extraction_.Run(*extraction_.ExtractJobFor({}, Target(), "t")));
}

// rarReqPassword fills its argument with the text given to SetPassword.
TEST_F(ArchiveExtractionTest, EncryptedEntriesAreOfferedTheConfiguredPassword) {
    extraction_.Handlers().SetPassword("secret");
    std::string password;
    extraction_.Handlers().rarReqPassword(password);
    EXPECT_EQ(password, "secret");
}

}  // namespace
}  // namespace qvl
