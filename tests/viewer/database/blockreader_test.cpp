/*
 * Tests BlockReader, which reads a block's lines from a module file starting at an offset. It
 * stops at an end-of-block byte or at the end of the file, converts the text, and tracks language
 * sections started by ~ lines. ReadAll drives one reader in a chosen mode and records each line
 * with its visibility and end flag, so each parameterised case is a byte string plus the lines
 * expected. Further tests cover the long-line reader past the end, a Section handed from one
 * block's reader to the next, and lines that cross the internal buffer.
 */
#include "viewer/database/blockreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

namespace qvl {
namespace {

// How a case reads its block: by a cheat language, by an entry's mark, or
// with the long-line reader.
struct ReadMode {
    // kind picks the read call; language matters only for Language and mark only for Mark.
    enum Kind { Language, Mark, Long } kind;
    CheatLanguage language = CheatLanguage::English;
    char mark = 'B';
};
constexpr ReadMode kEnglish{ReadMode::Language, CheatLanguage::English};
constexpr ReadMode kGerman{ReadMode::Language, CheatLanguage::German};
constexpr ReadMode kBoth{ReadMode::Language, CheatLanguage::Both};
// An entry mark read with ReadEntryLine; the language field is filler.
constexpr ReadMode Mark(char mark) {
    return {ReadMode::Mark, CheatLanguage::English, mark};
}
constexpr ReadMode kLong{ReadMode::Long};

// Each line read is written as "V:" (visible) or "H:" (hidden), the line in
// Windows-1252, and "$" when it came with the end flag. Reading stops at the
// end flag, or after `limit` lines.
std::vector<std::string> ReadAll(const std::string& bytes, ReadMode mode, int limit = 50) {
    const test::TempDir dir;
    // The reader updates section as ~ lines pass (see SectionStateCarriesOverToTheNextBlock), so
    // each ReadAll starts from AllLanguages.
    Section section = Section::AllLanguages;
    BlockReader reader(std::make_shared<const ReadOnlyFile>(dir.Write("block", bytes)), 0, section);
    std::vector<std::string> lines;
    // A do-while, so an empty file still yields one line, V:$.
    do {
        std::string line;
        switch (mode.kind) {
            case ReadMode::Language:
                line = reader.ReadLine(mode.language);
                break;
            case ReadMode::Mark:
                line = reader.ReadEntryLine(mode.mark);
                break;
            case ReadMode::Long:
                line = reader.ReadLongLine();
                break;
        }
        // Visible and AtEnd are read after the call, so they describe the line just returned.
        lines.push_back((reader.Visible() ? "V:" : "H:") + line + (reader.AtEnd() ? "$" : ""));
    } while (!reader.AtEnd() && static_cast<int>(lines.size()) < limit);
    return lines;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    ReadMode mode;
    std::vector<std::string> expected;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Lengths around the reader's line limit: 248 bytes with CR LF come back whole, and 249 also comes
// whole with the LF taken after the read. 300 splits into 250 and 50.
const std::string k248(248, 'a');
const std::string k249(249, 'b');
const std::string k300(300, 'c');
// A German, an English and a both-languages section, then the end byte.
const std::string kLanguages = "~G\r\nHallo\r\n~E\r\nHello\r\n~B\r\nBoth\r\n\x1A\r\n";

class BlockReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(BlockReaderTest, ReadsLines) {
    EXPECT_EQ(ReadAll(GetParam().bytes, GetParam().mode), GetParam().expected);
}

// A bare LF stays in the line as a space, a lone CR ends a line, and an end byte inside a line
// drops that line. For sections, E shows English and G or g shows German, while B, M and Both show
// only the ~B section besides their own. Unknown markers and a lone ~ hide; ~m shows for English.
// The long reader leaves Visible clear and returns the end byte as a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockReaderTest,
    testing::Values(
        ReaderCase{"EndOfBlockLine",
                   "One\r\nTwo\r\n\x1A\r\nnext block",
                   kEnglish,
                   {"V:One", "V:Two", "V:$"}},
        ReaderCase{"EndOfBlockInMiddleOfLineDropsTheLine",
                   "One\r\nab\x1A"
                   "cd\r\nmore",
                   kEnglish,
                   {"V:One", "V:$"}},
        ReaderCase{"LastLineWithoutLineEndReachesEndOfFile",
                   "One\r\nlast",
                   kEnglish,
                   {"V:One", "V:last$"}},
        ReaderCase{"CarriageReturnAsLastByteEndsTheBlock", "One\r", kEnglish, {"V:One$"}},
        ReaderCase{"EmptyFile", "", kEnglish, {"V:$"}},
        ReaderCase{"LoneLineFeedStaysInTheLineAsBlank", "a\nb\r\nc", kEnglish, {"V:a b", "V:c$"}},
        ReaderCase{
            "CarriageReturnAloneEndsALine", "a\rb\r\r\nc", kEnglish, {"V:a", "V:b", "V:", "V:c$"}},
        ReaderCase{
            "Line248WithCrLfIsWhole", k248 + "\r\nnext\r\n", kEnglish, {"V:" + k248, "V:next$"}},
        ReaderCase{"Line249TakesTheLineFeedAfterTheRead",
                   k249 + "\r\nnext",
                   kEnglish,
                   {"V:" + k249, "V:next$"}},
        ReaderCase{"Line300ComesInTwoPieces",
                   k300 + "\r\n",
                   kEnglish,
                   {"V:" + std::string(250, 'c'), "V:" + std::string(50, 'c') + "$"}},
        ReaderCase{"CodePage850IsConverted",
                   "\xC9\xCD\xBB\x01\xBA\x81\r\n",
                   kEnglish,
                   {"V:+-+ \xA6\xFC$"}},
        ReaderCase{"EnglishReader",
                   kLanguages,
                   kEnglish,
                   {"H:~G", "H:Hallo", "H:~E", "V:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"GermanReader",
                   kLanguages,
                   kGerman,
                   {"H:~G", "V:Hallo", "H:~E", "H:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"BothLanguagesHideEnglish",
                   kLanguages,
                   kBoth,
                   {"H:~G", "V:Hallo", "H:~E", "H:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"EntryMarkedB",
                   kLanguages,
                   Mark('B'),
                   {"H:~G", "H:Hallo", "H:~E", "H:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"EntryMarkedM",
                   kLanguages,
                   Mark('M'),
                   {"H:~G", "H:Hallo", "H:~E", "H:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"EntryMarkedE",
                   kLanguages,
                   Mark('E'),
                   {"H:~G", "H:Hallo", "H:~E", "V:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"EntryMarkedLowerCaseG",
                   kLanguages,
                   Mark('g'),
                   {"H:~G", "V:Hallo", "H:~E", "H:Hello", "H:~B", "V:Both", "V:$"}},
        ReaderCase{"LowerCaseMarkerAndUnknownMarker",
                   "~g\r\nHallo\r\n~x\r\nnoch\r\n~m\r\nall",
                   kEnglish,
                   {"H:~g", "H:Hallo", "H:~x", "H:noch", "H:~m", "V:all$"}},
        ReaderCase{"TildeAloneIsHidden", "~\r\ntext", kEnglish, {"H:~", "V:text$"}},
        ReaderCase{"EndLineKeepsTheSectionsVisibility",
                   "~G\r\nHallo\r\n\x1A",
                   kEnglish,
                   {"H:~G", "H:Hallo", "H:$"}},
        // The long-line reader leaves the visible flag as it was: clear here.
        ReaderCase{"LongLineReadsUpTo1000Bytes",
                   std::string(1200, 'x') + "\r\n\x1A",
                   kLong,
                   {"H:" + std::string(1000, 'x'), "H:" + std::string(200, 'x'), "H: $"}},
        ReaderCase{
            "LongLineKeepsEndOfBlockByteAndSetsEnd", "value\x1A\r\nrest", kLong, {"H:value $"}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// Only ReadAll's limit of 4 ends this loop, because AtEnd never turns true.
TEST(BlockReader, LongLineHasNoEndOfFileTest) {
    // Callers of the long-line reader know how many lines they read; past the
    // end they get empty lines, and the end flag stays clear.
    const auto lines = ReadAll("a\r\nb", kLong, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"H:a", "H:b", "H:", "H:"}));
}

// The first block ends inside a ~G section. The second reader starts at first.Position() with the
// same section, so its line is still German and hidden for English.
TEST(BlockReader, SectionStateCarriesOverToTheNextBlock) {
    const test::TempDir dir;
    const std::string path = dir.Write("m", "~G\r\nHallo\r\n\x1A\r\nstill German\r\n\x1A");
    Section section = Section::AllLanguages;
    BlockReader first(std::make_shared<const ReadOnlyFile>(path), 0, section);
    while (!first.AtEnd()) {
        first.ReadLine(CheatLanguage::English);
    }
    EXPECT_EQ(section, Section::German);
    BlockReader second(std::make_shared<const ReadOnlyFile>(path), first.Position(), section);
    EXPECT_EQ(second.ReadLine(CheatLanguage::English), "still German");
    EXPECT_FALSE(second.Visible());
}

TEST(BlockReader, ReadsAcrossItsBufferBoundary) {
    // Lines straddle the reader's internal buffer many times over.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "line " + std::to_string(i) + std::string(i % 240, '.');
        bytes += line + "\r\n";
        expected.push_back("V:" + line);
    }
    bytes += "\x1A";
    expected.push_back("V:$");
    // The limit of 6000 exceeds the 5001 expected lines, so only the end byte stops the loop.
    EXPECT_EQ(ReadAll(bytes, kEnglish, 6000), expected);
}

}  // namespace
}  // namespace qvl
