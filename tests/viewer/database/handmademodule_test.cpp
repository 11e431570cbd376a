// A module laid out byte by byte from the format's description, not by our
// module writer, and read through every reader: a mistake made alike in the
// writer and the readers would pass every test that uses the writer, but not
// this one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/tempdir.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/gameindex.h"
#include "viewer/database/modulelibrary.h"

namespace qvl {
namespace {

// Bytes written as hex pairs; blanks only separate fields.
std::string Hex(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
            ++i;
        }
    }
    return bytes;
}

std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}

// hand.qvm, 448 bytes:
//     0  block "ßhi": ~E, Hello, ~G, Hallo, then the end-of-block line
//    25  key "[IssueE]": Issue 9
//    34  the entry list of "Doom": one 9-line description
//    87  the "subindex": the same description
//   140  four bytes to the 72-byte boundary
//   144  the index: game records 2 and 3 (72 bytes each)
//   288  the directory: records 10 to 13, then the trailer
const std::string kModule =
    // 0: the text block, lines ending in CR LF.
    std::string("~E\r\nHello\r\n~G\r\nHallo\r\n\x1A\r\n") +
    // 25: the key's value line.
    "Issue 9\r\n" +
    // 34: module, link, German label, English label, type, mark, language,
    // German description ("Grüße" in code page 850), English description.
    "hand.qvm\r\nhi\r\nTipps*\r\nTips\r\n1\r\n2\r\nM\r\nGr\x81\xE1"
    "e\r\nEnglish\r\n" +
    // 87: the subindex.
    "hand.qvm\r\nhi\r\nTipps*\r\nTips\r\n1\r\n2\r\nM\r\nGr\x81\xE1"
    "e\r\nEnglish\r\n" +
    // 140.
    Zeros(4) +
    // 144: name length, 63-byte name field, position (entry list at 36 - 2),
    // flags (news marker 1, German and English), count 1.
    Hex("04") + "Doom" + Zeros(59) + Hex("24 00 00 00  01 03  01 00") +
    // 216: a hint game without entries, English only.
    Hex("05") + "!Hint" + Zeros(58) + Hex("59 00 00 00  00 02  00 00") +
    // 288: name length, 23-byte name field, offset, aux. "ß" is E1 in code
    // page 850; block and key offsets count from 0.
    Hex("03 E1") + "hi" + Zeros(20) + Hex("00 00 00 00  00 00 00 00") + Hex("08") + "[IssueE]" +
    Zeros(15) + Hex("19 00 00 00  00 00 00 00") +
    // The subindex by 1-based position (87 + 1) and entry count; the index by
    // 72-byte record (144 / 72) and game count.
    Hex("08") + "subindex" + Zeros(15) + Hex("58 00 00 00  01 00 00 00") + Hex("05") + "index" +
    Zeros(18) + Hex("02 00 00 00  02 00 00 00") +
    // The trailer: the directory starts at record 10 (byte 288), 1-based.
    Hex("00") + Zeros(23) + Hex("0A 00 00 00  00 00 00 00");

class HandMadeModuleTest : public testing::Test {
  protected:
    HandMadeModuleTest() : library_({dir_.Path(), "", ""}) { dir_.Write("hand.qvm", kModule); }

    test::TempDir dir_;
    ModuleLibrary library_;
};

TEST_F(HandMadeModuleTest, HasTheSizeItsLayoutSays) {
    EXPECT_EQ(kModule.size(), 448u);
}

TEST_F(HandMadeModuleTest, BlocksAndKeysAreFoundByName) {
    BlockReader reader = library_.OpenBlock("hand.qvm", "HI");
    std::vector<std::string> visible;
    do {
        const std::string& line = reader.ReadLine(CheatLanguage::English);
        if (reader.Visible()) {
            visible.push_back(line);
        }
    } while (!reader.AtEnd());
    EXPECT_EQ(visible, std::vector<std::string>{"Hello"});
    EXPECT_EQ(library_.ReadKeyValue("hand.qvm", "issuee"), "Issue 9");
}

TEST_F(HandMadeModuleTest, GameIndexGivesTheRecordsAsStored) {
    const GameRecords& games = *library_.GameIndex("hand.qvm");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].name, "Doom");
    EXPECT_EQ(games[0].position, EntryListPosition(36));
    EXPECT_EQ(games[0].flags, 0x0301);
    EXPECT_EQ(games[0].count, EntryCount(1));
    EXPECT_EQ(games[1].name, "!Hint");
    EXPECT_EQ(games[1].flags, 0x0200);
}

TEST_F(HandMadeModuleTest, GameListLinesHoldPositionLessOne) {
    const GameList list = BuildGameList(library_, {"Hand", "hand.qvm"}, "", CheatLanguage::Both);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Line(0), "Doom" + std::string(40, ' ') + "0000002301!----");
    EXPECT_EQ(list.Line(1), "!Hint" + std::string(40, ' ') + "0000005800 ----");
}

TEST_F(HandMadeModuleTest, EntryListIsReadFromTheGamesPosition) {
    const GameList list = BuildGameList(library_, {"Hand", "hand.qvm"}, "", CheatLanguage::Both);
    const GameEntries entries =
        LoadEntries(library_, list.Line(0), "hand.qvm", {CheatLanguage::Both, false, "-"});
    ASSERT_EQ(entries.rows.size(), 2u);  // "M" under both languages: one row each
    EXPECT_EQ(entries.rows[0].caption, "Tipps (D)");
    EXPECT_EQ(entries.rows[0].description,
              "Gr\xFC\xDF"
              "e");
    EXPECT_EQ(entries.rows[1].caption, "Tips (E)");
    EXPECT_EQ(entries.rows[1].description, "English");
    EXPECT_EQ(entries.rows[1].link, "hi");
    EXPECT_EQ(entries.rows[1].typeImage, 0);
    EXPECT_EQ(entries.rows[1].stateImage, 1);  // mark 2
    EXPECT_EQ(entries.tabCount, 2);
}

TEST_F(HandMadeModuleTest, SubindexIsReadFromItsOneBasedPosition) {
    const BlockLocation subindex = library_.FindBlock("hand.qvm", "subindex", true);
    BlockReader reader =
        library_.OpenAt("hand.qvm", ByteOffsetOf(FieldAs<BytePosition>(subindex.offset)));
    const std::vector<EntryDescription> entries =
        ReadEntryDescriptions(reader, FieldAs<EntryCount>(subindex.aux));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].module, "hand.qvm");
    EXPECT_EQ(entries[0].germanLabel, "Tipps*");
    EXPECT_EQ(entries[0].type, 1);
    EXPECT_EQ(entries[0].englishDescription, "English");
}

}  // namespace
}  // namespace qvl
