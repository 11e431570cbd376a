// Modules that are RAR archives: built by the module writer, read back through
// the block reader and TRAR.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/ioerror.h"
#include "modulesource.h"
#include "rarfixture.h"
#include "viewer/database/rarblocksource.h"

namespace qvl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Each instance writes module m.qvm in the parameter's archive format. The module holds an
// archived block in entry 7 with two language variants, an archived file, a plain block and a
// record line.
class ArchiveModule : public RarTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        RarTest::SetUp();
        const std::string source = std::string("@archive ") + GetParam() + R"(
@archived cheats 7
~E
Archived hello
~G
Archiviert hallo
@file GAME/readme.txt
Read me
@text plain
Plain block
@record )" + "\xC3\x9F" + R"(gone | -2 | 99
)";
        WriteFile(dir_ / "m.qvm", ParseModuleSource(source, "m.src").Bytes());
        library_.emplace(ModulePlaces{dir_.string() + "/", "", ""});
        // Unpacking goes through rar_, so the entry events and the notice callback's shown and
        // hidden lines land in one recorder list, in order.
        library_->SetArchiveBlockSource(MakeRarBlockSource(
            rar_, [this] { return (dir_ / "temp").string(); },
            [this](bool visible) {
                recorder_.events.push_back(visible ? "notice shown" : "notice hidden");
            }));
    }

    // Reads with every language section enabled and English chosen, keeping only visible non-empty
    // lines. The do-while reads at least one line.
    std::vector<std::string> VisibleLines(const std::string& link) {
        library_->SectionState() = Section::AllLanguages;
        BlockReader reader = library_->OpenBlock("M.QVM", link);
        std::vector<std::string> lines;
        do {
            const std::string line = reader.ReadLine(CheatLanguage::English);
            if (reader.Visible() && !line.empty()) {
                lines.push_back(line);
            }
        } while (!reader.AtEnd());
        return lines;
    }

    std::optional<ModuleLibrary> library_;
};

INSTANTIATE_TEST_SUITE_P(Rar, ArchiveModule, ::testing::Values("rar4", "rar5"));

TEST_P(ArchiveModule, OpenBlockUnpacksAnArchivedBlockIntoQvlRarTmp) {
    EXPECT_THAT(VisibleLines("cheats"), ElementsAre("Archived hello"));
    EXPECT_THAT(recorder_.events,
                ElementsAre("notice shown", "extracting 7", "extract 7 1", "notice hidden"));
    // The unpacked entry stays in QVL_RAR.TMP under the temporary folder after reading.
    EXPECT_TRUE(fs::is_regular_file(dir_ / "temp/QVL_RAR.TMP/7"));
    EXPECT_THAT(VisibleLines("plain"), ElementsAre("Plain block"));
}

TEST_P(ArchiveModule, TheModuleListsAsAWholeArchive) {
    // The module file itself is the archive: it lists entry 7, the folder and its file, and flat
    // extraction drops the GAME folder.
    rar_.ArchiveName = (dir_ / "m.qvm").string();
    rar_.List();
    EXPECT_THAT(recorder_.events, ElementsAre("list 7", "list GAME", "list GAME/readme.txt"));
    EXPECT_TRUE(rar_.ExtractFlat());
    EXPECT_EQ(ReadFile(Target() / "readme.txt"), "Read me\r\n");
}

TEST_P(ArchiveModule, AMissingArchivedEntryIsAnIoErrorNotAnOldFile) {
    // A stale file with the same entry name, from another module, sits in the cache. Opening must
    // throw IoError instead of reading it, and no entry events appear.
    fs::create_directories(dir_ / "temp/QVL_RAR.TMP");
    WriteFile(dir_ / "temp/QVL_RAR.TMP/99", "a block of another module\r\n");
    EXPECT_THROW(VisibleLines("gone"), IoError);
    EXPECT_THAT(recorder_.events, ElementsAre("notice shown", "notice hidden"));
}

}  // namespace
}  // namespace qvl::test
