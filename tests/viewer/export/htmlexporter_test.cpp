/*
 * Runs the whole HTML export over the fixture's database and checks what it leaves behind: the
 * index and record files, the data files, the ZIP archives, the log and the message boxes. It also
 * checks how options, the cheat language, a stop request and an unwritable folder change the run.
 * Every test builds a fresh fixture, so each run starts in empty temporary folders. Export wires
 * an ExportSource for system PC, the recording host and feedback, and the fixture's places into
 * one HtmlExporter.
 */
#include "viewer/export/htmlexporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/ioerror.h"
#include "viewer/archive/recordingfeedback.h"
#include "viewer/export/exportfixture.h"

namespace qvl {
namespace {

using test::FilesBelow;
using test::ReadBytes;
using test::ZipMembers;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// ZipMembers shows each member as name=contents. The note's text carries the site address given in
// the fixture's Places.
constexpr const char* kNetNote =
    "qvlnetcc.txt=----------------------------------------\r\n"
    "Downloaded from QVL Online - http://www.quorvel.example/\r\n"
    "----------------------------------------\r\n";

class HtmlExporterTest : public ::testing::Test {
  protected:
    // Source and exporter live only for this call. Run's result is passed back so tests can check
    // refusals and stops.
    bool Export(const ExportOptions& options, CheatLanguage cheatlng = CheatLanguage::English) {
        ExportSource source(db_.Database(cheatlng), db_.Lang(), "PC");
        HtmlExporter exporter(source, host_, feedback_, db_.Places());
        return exporter.Run(options);
    }
    std::string Out(const std::string& name) const { return ReadBytes(db_.ExportDir() + name); }
    // The index lines without their CR LF ends.
    std::vector<std::string> IndexLines() const {
        std::vector<std::string> lines;
        const std::string index = Out("pc_eng.ind");
        for (std::size_t start = 0, end; (end = index.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            lines.push_back(index.substr(start, end - start));
        }
        return lines;
    }

    test::ExportDatabaseFolder db_;
    test::RecordingHost host_;
    test::RecordingFeedback feedback_;
};

TEST_F(HtmlExporterTest, WritesAnIndexLineOfEachKindForEveryEntryButOfTheFirstAndBangGames) {
    ASSERT_TRUE(Export({}));
    const std::string aladdin = "Aladdin:\xA0Street\xA0&\xA0Sewer::a::";
    EXPECT_THAT(
        IndexLines(),
        ElementsAre(
            "1942\xA0Strike::0::Player&acute;s\xA0Guide::pcqvm_guide.dat:: 1942 Strike "
            "[Player`s Guide]::txt.gif::1",
            "1942\xA0Strike::0::Web\xA0site::/cgi-bin/ext.cgi?www.quorvel.example/1942?x=1&y=2:: "
            "External Link: 1942 Strike [Web site]::link.gif::-1",
            aladdin + "Tips::pcqvm_ab.dat:: Aladdin: Street & Sewer [Tips]::txt.gif::0",
            aladdin + "Same\xA0name\xA0later::pcqvm_ab.dat:: Aladdin: Street & Sewer [Same name "
                      "later]::txt.gif::-1",
            aladdin +
                "Cheats::/cgi-bin/dl.cgi?dir=cheats2&file=pc_cheats_arcqvm.zip&desc=Cheat%20files"
                "%3A%20all:: Download Aladdin: Street & Sewer [Cheats]::arc.gif::0",
            aladdin +
                "Pages::/cgi-bin/dl.cgi?dir=cheats2&file=pc_site_arcqvm_html.zip&desc=The%20pages"
                ":: Download Aladdin: Street & Sewer [Pages]::html.gif::-1",
            aladdin + "Plain::pcqvm_plain.dat:: Aladdin: Street & Sewer [Plain]::txt.gif::-1",
            "Zelda::z::Files::/cgi-bin/dl.cgi?dir=cheats2&file=pc_nofiles_arcqvm.zip&desc=No%"
            "20files:: Download Zelda [Files]::arc.gif::-1",
            "Zelda::z::Broken::/cgi-bin/dl.cgi?dir=cheats2&file=pc_x_badqvm.zip&desc=Broken:: "
            "Download Zelda [Broken]::arc.gif::-1",
            "&Auml;rger::\xC4::Web::/cgi-bin/ext.cgi?http://x.example/:: External Link: \xC4rger "
            "[Web]::link.gif::1"));
}

// Unlike the index, the record file keeps plain blanks and apostrophes. Its ten records match the
// ten index lines, and the file is still there after the run.
TEST_F(HtmlExporterTest, TheRecordFileHoldsFourLinesPerEntryAndStays) {
    ASSERT_TRUE(Export({}));
    const std::string record = Out(kRecordFile);
    EXPECT_TRUE(
        record.starts_with("1942 Strike\r\nPlayer's Guide\r\npcqvm_guide.dat\r\n1\r\n"
                           "1942 Strike\r\nWeb site\r\n/cgi-bin/ext.cgi?"));
    std::istringstream in(record);
    EXPECT_EQ(ReadRecords(in).size(), 10u);
    EXPECT_TRUE(
        record.ends_with("\r\n\xC4rger\r\nWeb\r\n/cgi-bin/ext.cgi?http://x.example/\r\n1\r\n"));
}

// The guide text loses its leading and trailing blank lines and everything from the ~G line on,
// which leaves 3 lines. <, > and quotes become entities, but '&' stays raw. pcqvm_ab.dat holds the
// later entry's text because Same name later is written after Tips under the same name.
TEST_F(HtmlExporterTest, DataFilesHoldTheShownLinesWithoutTrailingEmptyOnesAndTheLaterWins) {
    ASSERT_TRUE(Export({}));
    EXPECT_EQ(Out("pc_eng/pcqvm_guide.dat"),
              "1942\xA0Strike\xA0[Player&acute;s\xA0Guide]<BR>\r\n"
              "3\r\n"
              "f\n"
              "First\xA0line<BR>\r\n"
              "\xA0\xA0two\xA0\xA0\x62lanks\xA0&lt;b&gt;\xA0&\xA0&quot;q&quot;\xA0&acute;a&acute;"
              "<BR>\r\n"
              "Last\xA0line<BR>\r\n");
    EXPECT_EQ(Out("pc_eng/pcqvm_ab.dat"),
              "Aladdin:\xA0Street\xA0&\xA0Sewer\xA0[Same\xA0name\xA0later]<BR>\r\n1\r\nf\n"
              "the\xA0later\xA0text<BR>\r\n");
    EXPECT_EQ(Out("pc_eng/pcqvm_plain.dat"),
              "Aladdin:\xA0Street\xA0&\xA0Sewer\xA0[Plain]<BR>\r\n1\r\nf\nplain\xA0&auml;\xA0text"
              "<BR>\r\n");
}

// The number in brackets is the game's zero-based place in the sorted list of all six games, so
// 1942 Strike is [2], after the two '!' games. Credits, between Pages and Plain, produces the
// skipped-filetype line. Settings are saved and loaded once per run.
TEST_F(HtmlExporterTest, LogsEveryStepWordForWordAndKeepsTheSettings) {
    ASSERT_TRUE(Export({}));
    const std::string dir = db_.ExportDir();
    EXPECT_THAT(
        host_.log,
        ElementsAre(
            "QVL98 HTML Converter v1.0 ready...",
            "Creating dir: " + dir.substr(0, dir.size() - 1) + "/...",
            "Creating dir: " + dir + "txt/...", "Creating dir: " + dir + "arc/...",
            "Creating dir: " + dir + "pc_eng/...", "Creating dir: " + dir + "arc/pc_eng/...",
            "Creating dir: " + dir + "txt/pc_eng/...", "Starting to convert 6 games...",
            "[2] Converting game: 1942 Strike...",
            "Exporting Text: 1942 Strike [Player's Guide]...",
            "Exporting Cheat-Link: 1942 Strike [Web site]...",
            "[3] Converting game: Aladdin: Street & Sewer...",
            "Exporting Text: Aladdin: Street & Sewer [Tips]...",
            "Exporting Text: Aladdin: Street & Sewer [Same name later]...",
            "Exporting Archived Cheat: Aladdin: Street & Sewer [Cheats]...",
            "Exporting Archived Cheat: Aladdin: Street & Sewer [Pages]...",
            " not supported filetype skipped: 5",
            "Exporting Text: Aladdin: Street & Sewer [Plain]...", "[4] Converting game: Zelda...",
            "Exporting Archived Cheat: Zelda [Files]...",
            "Exporting Archived Cheat: Zelda [Broken]...", "[5] Converting game: \xC3\x84rger...",
            "Exporting Cheat-Link: \xC3\x84rger [Web]...", "HTML Conversion successful."));
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.loads, 1);
    // A second run finds its folders and says nothing of them.
    host_ = {};
    ASSERT_TRUE(Export({}));
    // Index 1, because index 0 is still the ready line. Resetting host_ also restored the default
    // stopAfterLines.
    EXPECT_EQ(host_.log[1], "Starting to convert 6 games...");
}

// Members come out in name order, with the note qvlnetcc.txt sorted among them. Paths are relative
// to the entry's folder, so cheats/sub becomes the folder member sub/. other/x.txt belongs to no
// entry and is left out. The bad module produces two boxes, the UNRAR.DLL one first, and the
// temporary unpack folder is empty afterwards.
TEST_F(HtmlExporterTest, ZipsEveryFileOfTheEntryWithItsFoldersAndTheNoteWhateverUnpacks) {
    ASSERT_TRUE(Export({}));
    const std::string arc = db_.ExportDir() + "arc/pc_eng/";
    EXPECT_THAT(ZipMembers(arc + "pc_cheats_arcqvm.zip"),
                ElementsAre(kNetNote, "readme.txt=read me\r\n", "sub/", "sub/more.txt=more\r\n"));
    EXPECT_THAT(ZipMembers(arc + "pc_site_arcqvm_html.zip"),
                ElementsAre("index.html=<html>start</html>\r\n", kNetNote));
    // Nothing to unpack, or an archive that fails: the user is told, and the
    // ZIP holds what the folder holds.
    EXPECT_THAT(ZipMembers(arc + "pc_nofiles_arcqvm.zip"), ElementsAre(kNetNote));
    EXPECT_THAT(ZipMembers(arc + "pc_x_badqvm.zip"), ElementsAre(kNetNote));
    EXPECT_THAT(feedback_.boxes,
                ElementsAre("message: Zelda [Files]\rUNRAR: No files to extract",
                            ::testing::StartsWith("message: UNRAR.DLL: "),
                            "message: Zelda [Broken]\rUNRAR: No files to extract"));
    EXPECT_THAT(FilesBelow(db_.Temp() + kArchiveTempFolder), IsEmpty());
}

// The lambda takes its first list by value so it can append the second list plus the record and
// index files, which every run writes, then sorts to match FilesBelow. Each case deletes the
// export folder first, so files from the previous case cannot count. With onlynew, files are
// written only for entries whose mark is not -1: the guide, Tips into pcqvm_ab.dat, and the Cheats
// ZIP. nonewimg sets every mark to -1 but still writes all files, and nozip drops only the ZIPs.
TEST_F(HtmlExporterTest, OptionsChooseTheFilesWrittenButTheIndexListsEveryEntry) {
    const std::vector<std::string> zips = {
        "arc/pc_eng/pc_cheats_arcqvm.zip", "arc/pc_eng/pc_nofiles_arcqvm.zip",
        "arc/pc_eng/pc_site_arcqvm_html.zip", "arc/pc_eng/pc_x_badqvm.zip"};
    const std::vector<std::string> texts = {"pc_eng/pcqvm_ab.dat", "pc_eng/pcqvm_guide.dat",
                                            "pc_eng/pcqvm_plain.dat"};
    const auto files = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        a.push_back(kRecordFile);
        a.push_back("pc_eng.ind");
        std::sort(a.begin(), a.end());
        return a;
    };
    const struct {
        ExportOptions options;
        std::vector<std::string> files;
        std::vector<std::string> marks;
    } cases[] = {
        {{}, files(zips, texts), {"1", "-1", "0", "-1", "0", "-1", "-1", "-1", "-1", "1"}},
        {{.onlynew = true},
         files({"arc/pc_eng/pc_cheats_arcqvm.zip"},
               {"pc_eng/pcqvm_ab.dat", "pc_eng/pcqvm_guide.dat"}),
         {"1", "-1", "0", "-1", "0", "-1", "-1", "-1", "-1", "1"}},
        {{.nonewimg = true}, files(zips, texts), std::vector<std::string>(10, "-1")},
        {{.nozip = true},
         files({}, texts),
         {"1", "-1", "0", "-1", "0", "-1", "-1", "-1", "-1", "1"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(db_.ExportDir());
        ASSERT_TRUE(Export(c.options));
        EXPECT_EQ(FilesBelow(db_.ExportDir()), c.files);
        std::vector<std::string> marks;
        for (const std::string& line : IndexLines()) {
            marks.push_back(line.substr(line.rfind("::") + 2));
        }
        EXPECT_EQ(marks, c.marks);
    }
}

// Same name later has mark -1, so under onlynew pcqvm_ab.dat keeps the Tips text with its 'v'
// flag. 1942 Strike, which carries news=1, gets its Converting line. Aladdin, without news, gets
// none, although its Tips and Cheats are still written.
TEST_F(HtmlExporterTest, OnlyNewWritesTheMarkedProportionalTextAndLogsOnlyNewGames) {
    ASSERT_TRUE(Export({.onlynew = true}));
    EXPECT_EQ(
        Out("pc_eng/pcqvm_ab.dat"),
        "Aladdin:\xA0Street\xA0&\xA0Sewer\xA0[Tips]<BR>\r\n1\r\nv\nproportional\xA0tips<BR>\r\n");
    EXPECT_THAT(host_.log, ::testing::Contains("[2] Converting game: 1942 Strike..."));
    EXPECT_THAT(
        host_.log,
        ::testing::Not(::testing::Contains("[3] Converting game: Aladdin: Street & Sewer...")));
    EXPECT_THAT(host_.log, ::testing::Contains(" not supported filetype skipped: 5"));
}

// The two log lines are the ready line and the refusal. No export folder exists, and settings are
// never loaded.
TEST_F(HtmlExporterTest, BothCheatLanguagesAreRefusedBeforeAnythingIsWritten) {
    EXPECT_FALSE(Export({}, CheatLanguage::Both));
    EXPECT_FALSE(std::filesystem::exists(db_.ExportDir()));
    ASSERT_EQ(host_.log.size(), 2u);
    EXPECT_EQ(host_.log[1],
              "Export refused: an export is of one cheat language; choose English or German.");
    EXPECT_EQ(host_.loads, 0);
}

// The eleven lines are the ready line, six Creating dir lines, the start line, 1942 Strike's
// Converting line and its two Exporting lines. Stopped is therefore true before Aladdin begins:
// the guide exists, Plain does not, no index is written, and 'Export stopped.' is logged as the
// twelfth line.
TEST_F(HtmlExporterTest, AStoppedExportEndsBetweenGamesWithoutAnIndex) {
    host_.stopAfterLines = 11;  // after the first exported game
    EXPECT_FALSE(Export({}));
    EXPECT_EQ(host_.log.back(), "Export stopped.");
    EXPECT_TRUE(std::filesystem::exists(db_.ExportDir() + "pc_eng/pcqvm_guide.dat"));
    EXPECT_FALSE(std::filesystem::exists(db_.ExportDir() + "pc_eng/pcqvm_plain.dat"));
    EXPECT_FALSE(std::filesystem::exists(db_.ExportDir() + "pc_eng.ind"));
    EXPECT_EQ(host_.loads, 0);
}

// SystemSuffix gives pc_ger. The archive folder is still created although nozip writes no ZIP.
TEST_F(HtmlExporterTest, GermanGoesToItsOwnFolder) {
    ASSERT_TRUE(Export({.nozip = true}, CheatLanguage::German));
    EXPECT_TRUE(std::filesystem::exists(db_.ExportDir() + "pc_ger.ind"));
    EXPECT_TRUE(std::filesystem::is_directory(db_.ExportDir() + "arc/pc_ger"));
}

TEST_F(HtmlExporterTest, AnOutputFolderThatCannotBeWrittenStopsTheExport) {
    // A file where the export folder should be: no one, root included, can
    // create folders below it.
    std::filesystem::remove_all(db_.ExportDir());
    // The temporary stream is closed at the end of this statement, before Export runs.
    std::ofstream(db_.Dir() + "EXPORTHTML") << "a file";
    // The IoError propagates out of Run, so settings are not loaded and no success line is logged.
    EXPECT_THROW(Export({}), IoError);
    EXPECT_EQ(host_.loads, 0);
    EXPECT_NE(host_.log.back(), "HTML Conversion successful.");
}

}  // namespace
}  // namespace qvl
