/*
 * Tests ModuleLibrary, which finds modules by name in a program directory, its modules folder and
 * an alternate folder, then reads blocks, keys and game indexes from them. The fixture lays out
 * those folders in a temporary directory and writes genind.qvm, whose errlink block supplies the
 * text shown for missing links. Each test builds modules with ModuleWriter, then checks the search
 * order, name matching, fatal errors with their exact messages, rereading of replaced files and
 * the decoding of game records and entry lists.
 */
#include "viewer/database/modulelibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "modulewriter.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

// A program directory with its "modules/" folder and an alternate module
// folder, each empty until a test writes modules into it.
class ModuleLibraryTest : public testing::Test {
  protected:
    ModuleLibraryTest()
        : library_({dir_.Path() + "prog/", dir_.Path() + "prog/modules/", dir_.Path() + "cd/"}) {
        // Tests that need another general index overwrite this file.
        WriteModule("prog/genind.qvm", GeneralIndex());
    }

    static ModuleWriter GeneralIndex() {
        ModuleWriter genind;
        genind.AddTextBlock("errlink", {"This text is missing."});
        return genind;
    }

    void WriteModule(const std::string& name, const ModuleWriter& writer) {
        dir_.Write(name, writer.Bytes());
    }

    // The do-while reads before testing AtEnd, so every result holds at least one line.
    std::vector<std::string> ReadBlock(const std::string& module, const std::string& link) {
        BlockReader reader = library_.OpenBlock(module, link);
        std::vector<std::string> lines;
        do {
            lines.push_back(reader.ReadLine(CheatLanguage::English));
        } while (!reader.AtEnd());
        return lines;
    }

    // dir_ must stay declared before library_. Members are built in declaration order, and
    // library_'s initializer calls dir_.Path().
    test::TempDir dir_;
    ModuleLibrary library_;
};

// The check passes only for a FatalError with exactly this message. No exception adds a failure,
// and any other exception propagates and fails the test.
template <typename Action>
void ExpectFatal(Action action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// ".QVM" is added in upper case only when the part after the last '/' or '\\' has no dot. The dot
// in the folder "data.d" therefore does not count.
TEST(ModuleFileNameTest, AddsExtensionOnlyWhenTheLastComponentHasNone) {
    EXPECT_EQ(ModuleFileName("psx"), "psx.QVM");
    EXPECT_EQ(ModuleFileName("psx.qvm"), "psx.qvm");
    EXPECT_EQ(ModuleFileName("data.d\\psx"), "data.d\\psx.QVM");
    EXPECT_EQ(ModuleFileName("cd/psx.bin"), "cd/psx.bin");
}

// a.qvm exists in all three folders and is read from the program directory. b.qvm, in modules and
// cd, is read from modules. c.qvm exists only in cd and is still found under the name "C.QVM".
TEST_F(ModuleLibraryTest, ProgramDirectoryComesBeforeModuleDirectoryAndAlternateFolder) {
    ModuleWriter first, second, third;
    first.AddKey("Where", "program");
    second.AddKey("Where", "modules");
    third.AddKey("Where", "cd");
    WriteModule("prog/a.qvm", first);
    WriteModule("prog/modules/a.qvm", second);
    WriteModule("cd/a.qvm", third);
    WriteModule("prog/modules/b.qvm", second);
    WriteModule("cd/b.qvm", third);
    WriteModule("cd/c.qvm", third);
    EXPECT_EQ(library_.ReadKeyValue("a.qvm", "Where"), "program");
    EXPECT_EQ(library_.ReadKeyValue("b.qvm", "Where"), "modules");
    EXPECT_EQ(library_.ReadKeyValue("C.QVM", "Where"), "cd");
}

TEST_F(ModuleLibraryTest, MissingModuleIsFatal) {
    // A missing module is fatal even with the last argument false. That flag only covers a missing
    // name inside a module, as the next test shows.
    ExpectFatal([&] { library_.FindBlock("gone.qvm", "index", false); },
                "Could not open neccessary file to run QVL (gone.qvm)!");
}

TEST_F(ModuleLibraryTest, ModuleNamesCannotReachOtherFolders) {
    // Names with a folder part are refused whether it uses "/" or "\\", while a change of letter
    // case alone is not.
    EXPECT_EQ(library_.Locate("../prog/genind.qvm"), std::nullopt);
    EXPECT_EQ(library_.Locate("modules\\genind.qvm"), std::nullopt);
    EXPECT_NE(library_.Locate("GENIND.QVM"), std::nullopt);
}

TEST_F(ModuleLibraryTest, NamesCompareWithLettersAToZFolded) {
    ModuleWriter module;
    module.AddTextBlock("Crash", {"first"});
    module.AddTextBlock("crash", {"second"});     // a later twin never wins
    module.AddTextBlock("\xC4rger", {"umlaut"});  // Ärger: only a-z fold
    WriteModule("prog/m.qvm", module);
    const BlockLocation first = library_.FindBlock("m.qvm",
                                                   "\xDF"
                                                   "CRASH",
                                                   true);
    // All three spellings reach the first of the twin blocks.
    EXPECT_EQ(library_
                  .FindBlock("m.qvm",
                             "\xDF"
                             "crash",
                             true)
                  .offset,
              first.offset);
    EXPECT_EQ(library_
                  .FindBlock("m.qvm",
                             "\xDF"
                             "CrAsH",
                             true)
                  .offset,
              first.offset);
    // OpenBlock, given the bare link, reaches the same first twin.
    EXPECT_EQ(ReadBlock("m.qvm", "crash").front(), "first");
    EXPECT_TRUE(library_.FindBlock("m.qvm", "\xDF\xC4rger", false).Found());
    EXPECT_FALSE(library_.FindBlock("m.qvm", "\xDF\xE4rger", false).Found());  // ärger
}

TEST_F(ModuleLibraryTest, NamesOverTwentyThreeCharactersNeverMatch) {
    ModuleWriter module;
    // 23 characters fill the name field. A 24-character name cannot equal any stored name, so it
    // never matches, whatever the letter case.
    DirRecord record{std::string(23, 'A'), DirField(0), DirField(7)};
    module.AddRecord(record);
    WriteModule("prog/m.qvm", module);
    EXPECT_EQ(library_.FindBlock("m.qvm", std::string(23, 'a'), false).aux, DirField(7));
    EXPECT_FALSE(library_.FindBlock("m.qvm", std::string(24, 'a'), false).Found());
}

TEST_F(ModuleLibraryTest, MissingNameWithMustExistIsFatal) {
    WriteModule("prog/m.qvm", ModuleWriter());
    // With the last argument false a missing name is only reported as not found.
    EXPECT_FALSE(library_.FindBlock("m.qvm", "index", false).Found());
    ExpectFatal(
        [&] {
            library_.FindBlock("m.qvm",
                               "\xDF"
                               "gone",
                               true);
        },
        "Illegal link \"ßgone\" in m.qvm");
}

TEST_F(ModuleLibraryTest, MissingLinkShowsTheGeneralIndexFallback) {
    ModuleWriter module;
    module.AddTextBlock("here", {"own text"});
    WriteModule("prog/m.qvm", module);
    // The missing link falls back to genind.qvm's errlink block, and the lines read end with an
    // empty one.
    EXPECT_EQ(ReadBlock("m.qvm", "gone"), (std::vector<std::string>{"This text is missing.", ""}));
}

TEST_F(ModuleLibraryTest, MissingFallbackIsFatal) {
    // Emptying genind.qvm removes the fallback itself. The fatal message then names errlink and
    // genind.qvm instead of the link asked for.
    WriteModule("prog/genind.qvm", ModuleWriter());
    WriteModule("prog/m.qvm", ModuleWriter());
    ExpectFatal([&] { library_.OpenBlock("m.qvm", "gone"); },
                "Illegal link \"ßerrlink\" in genind.qvm");
}

TEST_F(ModuleLibraryTest, ModuleOnlyInAlternateFolderIsOpened) {
    ModuleWriter module;
    module.AddTextBlock("cd", {"from the CD"});
    WriteModule("cd/disc.qvm", module);
    EXPECT_EQ(ReadBlock("disc.qvm", "cd").front(), "from the CD");
}

TEST_F(ModuleLibraryTest, ReadKeyValueWithoutTheKeyGivesErr) {
    ModuleWriter module;
    // A 990-character value comes back whole. Key names fold letter case, and a missing key yields
    // the text "<err>" rather than an error.
    module.AddKey("IssueE", std::string(990, 'v'));
    WriteModule("prog/m.qvm", module);
    EXPECT_EQ(library_.ReadKeyValue("m.qvm", "IssueE"), std::string(990, 'v'));
    EXPECT_EQ(library_.ReadKeyValue("m.qvm", "issuee"), std::string(990, 'v'));
    EXPECT_EQ(library_.ReadKeyValue("m.qvm", "IssueG"), "<err>");
}

// The second module puts another key first, so the old directory no longer matches the new file.
// Reading "2" shows the library does not reuse it.
TEST_F(ModuleLibraryTest, ReplacedModuleIsReadAfresh) {
    ModuleWriter before, after;
    before.AddKey("Version", "1");
    after.AddKey("Longer", "x");
    after.AddKey("Version", "2");
    WriteModule("prog/m.qvm", before);
    EXPECT_EQ(library_.ReadKeyValue("m.qvm", "Version"), "1");
    WriteModule("prog/m.qvm", after);
    EXPECT_EQ(library_.ReadKeyValue("m.qvm", "Version"), "2");
}

TEST_F(ModuleLibraryTest, ArchivedBlockWithoutAnArchiveReaderIsAnIoError) {
    ModuleWriter module;
    // kBlockInArchive in the offset field marks a block stored in an archive. With no archive
    // reader, opening it is an IoError, not a format error.
    module.AddRecord(
        {"\xE1"
         "packed",
         kBlockInArchive, DirField(1)});
    WriteModule("prog/m.qvm", module);
    EXPECT_THROW(library_.OpenBlock("m.qvm", "packed"), IoError);
}

TEST_F(ModuleLibraryTest, GameIndexAndEntryLists) {
    ModuleWriter module;
    // Field order is module, link, German label, English label, type, mark, language, German
    // description, English description, the same order the entries are stored in.
    EntryDescription cheats{"m.qvm", "c1", "Cheats*",       "Cheats",   1,
                            1,       "M",  "Passw\xF6rter", "Passwords"};
    EntryDescription site{"m.qvm", "http://example.org/", "Seite", "Site", 4, 0, "E", "", ""};
    // Doom's flags come back as kHasEnglish | kHasGerman | 3 for entries with languages "M" and
    // "E". The explicit 0x0102 given for !Quake comes back unchanged.
    module.AddGame({"Doom", 3, std::nullopt, {cheats, site}});
    module.AddGame({"*", 0, std::nullopt, {}});
    module.AddGame({"!Quake", 0, 0x0102, {}});
    WriteModule("prog/m.qvm", module);

    const GameRecords& games = *library_.GameIndex("m.qvm");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].name, "Doom");
    EXPECT_EQ(games[0].flags, kHasEnglish | kHasGerman | 3);
    EXPECT_EQ(games[0].count, EntryCount(2));
    EXPECT_EQ(games[1].name, "*");
    EXPECT_EQ(games[1].count, EntryCount(0));
    EXPECT_EQ(games[2].flags, 0x0102);

    // The game's position is converted to a byte offset, and its count of entries is read from
    // there.
    BlockReader reader = library_.OpenAt("m.qvm", ByteOffsetOf(games[0].position));
    const std::vector<EntryDescription> entries = ReadEntryDescriptions(reader, games[0].count);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].germanLabel, "Cheats*");
    EXPECT_EQ(entries[0].germanDescription, "Passw\xF6rter");
    EXPECT_EQ(entries[0].mark, 1);
    EXPECT_EQ(entries[1].link, "http://example.org/");
    EXPECT_EQ(entries[1].type, 4);
    EXPECT_EQ(entries[1].language, "E");

    // The subindex record's offset holds the position of the full entry list and its aux field
    // holds the entry count, here 2.
    const BlockLocation subindex = library_.FindBlock("m.qvm", "subindex", true);
    BlockReader all =
        library_.OpenAt("m.qvm", ByteOffsetOf(FieldAs<BytePosition>(subindex.offset)));
    EXPECT_EQ(ReadEntryDescriptions(all, FieldAs<EntryCount>(subindex.aux)).size(), 2u);
}

}  // namespace
}  // namespace qvl
