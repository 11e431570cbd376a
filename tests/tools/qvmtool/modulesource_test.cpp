/*
 * Checks the module source compiler in two ways. Each malformed source must throw SourceError
 * whose text is the file name, a colon, the 1-based line and a message. A well-formed source is
 * built, written to a temporary folder as m.qvm, and read back through ModuleLibrary: block text,
 * a key value, a record and the game flags must match what the source said.
 */
#include "modulesource.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tempdir.h"
#include "viewer/database/modulelibrary.h"

namespace qvl {
namespace {

// One rejected source: name labels the test instance, text is the whole source, and message is
// what must follow "in.src:" in the error, starting with the line number.
struct BadSource {
    const char* name;
    const char* text;
    const char* message;  // the error after "FILE:"
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

class BadSourceTest : public testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, NamesFileAndLine) {
    try {
        // Reaching FAIL means the parser returned instead of throwing; an exception of another
        // type escapes the catch and fails the test as uncaught.
        ParseModuleSource(GetParam().text, "in.src");
        FAIL() << "accepted";
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), std::string("in.src:") + GetParam().message);
    }
}

// The name generator makes each instance Cases/BadSourceTest/<name>, so names must stay unique and
// valid identifiers. LinkTooLong uses 23 letters, one past the 22 allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSourceTest,
    testing::Values(
        BadSource{"UnknownDirective", "# x\n@txt a\n", "2: unknown directive @txt"},
        BadSource{"TextOutsideBlock", "\nloose\n",
                  "2: text outside a block (start blocks with @text)"},
        BadSource{"LinkTooLong", "@text abcdefghijklmnopqrstuvw\n",
                  "1: link name longer than 22 characters"},
        BadSource{"EntryBeforeGame", "@entry a|b|c|d|1|0|E|x|y\n", "1: @entry before any @game"},
        BadSource{"EntryFieldCount", "@game G\n@entry a|b|c\n",
                  "2: @entry needs 9 fields separated by |, found 3"},
        BadSource{"EntryType", "@game G\n@entry a|b|c|d|9|0|E|x|y\n",
                  "2: expected a number from 1 to 7, found \"9\""},
        BadSource{"EntryLanguage", "@game G\n@entry a|b|c|d|1|0|X|x|y\n",
                  "2: language must be E, G, B or M"},
        BadSource{"GameOption", "@game G | new=1\n", "1: unknown game option new=1"},
        BadSource{"NewsRange", "@game G | news=300\n",
                  "1: expected a number from 0 to 255, found \"300\""},
        BadSource{"RecordFields", "@record a | 1\n", "1: @record needs NAME | OFFSET | AUX"}),
    [](const testing::TestParamInfo<BadSource>& info) { return info.param.name; });

// Builds bytes from the source, stores them as a module file and reads them back the way the
// viewer does.
TEST(ModuleSource, BuildsWhatTheReaderReads) {
    const char* source =
        "# sample\n"
        "@text greet\n"
        "Grüße\n"
        "@@home\n"
        "\n"
        "@key IssueE Issue 1\n"
        "@game Doom | news=2\n"
        "@entry m.qvm | greet | Gruß | Greeting | 1 | 0 | G | d | e\n"
        "@record [Raw] | 12 | 34\n";
    const test::TempDir dir;
    dir.Write("m.qvm", ParseModuleSource(source, "s").Bytes());
    ModuleLibrary library({dir.Path(), "", ""});

    BlockReader reader = library.OpenBlock("m.qvm", "greet");
    // The source's UTF-8 ü and ß come back as the single bytes FC and DF. The literal is split
    // because a hex escape would otherwise swallow the following e.
    EXPECT_EQ(reader.ReadLine(CheatLanguage::English),
              "Gr\xFC\xDF"
              "e");
    // A doubled @ at the start of a block line is read back as a single @.
    EXPECT_EQ(reader.ReadLine(CheatLanguage::English), "@home");
    EXPECT_EQ(reader.ReadLine(CheatLanguage::English), "");  // the blank line is dropped
    EXPECT_TRUE(reader.AtEnd());

    // After @key, the first word is the name and the rest of the line, spaces included, is the
    // value.
    EXPECT_EQ(library.ReadKeyValue("m.qvm", "IssueE"), "Issue 1");
    // The record was written as [Raw] and is found by the lower-case name.
    const BlockLocation raw = library.FindBlock("m.qvm", "[raw]", true);
    EXPECT_EQ(raw.offset, DirField(12));
    EXPECT_EQ(raw.aux, DirField(34));
    const GameRecords& games = *library.GameIndex("m.qvm");
    ASSERT_EQ(games.size(), 1u);
    // The expected flags combine news=2 with kHasGerman; the entry is marked G.
    EXPECT_EQ(games[0].flags, kHasGerman | 2);
}

}  // namespace
}  // namespace qvl
