// The patch list: the status line that is never a patch, the language
// sections from the second line on, and the fields of a patch line.
#include "viewer/database/patchlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modulewriter.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

using Lines = std::vector<std::string>;

class PatchListTest : public testing::Test {
  protected:
    PatchListTest() : library_({dir_.Path(), dir_.Path() + "modules/", ""}) {}

    PatchList Read(const Lines& index, CheatLanguage cheatlng) {
        ModuleWriter patches;
        patches.AddTextBlock("Index", index);
        dir_.Write("patchlst.qvm", patches.Bytes());
        return ReadPatchList(library_, cheatlng);
    }

    test::TempDir dir_;
    ModuleLibrary library_;
};

struct ListCase {
    Lines index;
    CheatLanguage cheatlng;
    std::string status;
    Lines lines;
};

class PatchListCaseTest : public PatchListTest, public testing::WithParamInterface<ListCase> {};

TEST_P(PatchListCaseTest, ReadsStatusAndPatches) {
    const ListCase& c = GetParam();
    // A section left open by an earlier read must not hide patches.
    library_.SectionState() = Section::German;
    const PatchList list = Read(c.index, c.cheatlng);
    EXPECT_EQ(list.status, c.status);
    EXPECT_EQ(list.lines, c.lines);
}

const Lines kSections = {"3 patches",
                         "A|a.zip|1 KB|1998-01-01",
                         "",
                         "~E",
                         "B|b.zip|2 KB|1998",
                         "~G",
                         "C|c.zip|3 KB|1998",
                         "~B",
                         "D|d.zip|4 KB|1998"};

INSTANTIATE_TEST_SUITE_P(
    Lists, PatchListCaseTest,
    testing::Values(
        ListCase{kSections,
                 CheatLanguage::English,
                 "3 patches",
                 {"A|a.zip|1 KB|1998-01-01", "B|b.zip|2 KB|1998", "D|d.zip|4 KB|1998"}},
        ListCase{kSections,
                 CheatLanguage::German,
                 "3 patches",
                 {"A|a.zip|1 KB|1998-01-01", "C|c.zip|3 KB|1998", "D|d.zip|4 KB|1998"}},
        // The first line is the status even when it looks like a section
        // marker or a patch: it never opens a section.
        ListCase{{"~G", "A|a|1|d"}, CheatLanguage::English, "~G", {"A|a|1|d"}},
        ListCase{{"X|x.zip|1|d", "A|a|1|d"}, CheatLanguage::English, "X|x.zip|1|d", {"A|a|1|d"}},
        // A block of its status line alone has no patches and does not run
        // on into the bytes after it.
        ListCase{{"Nothing yet"}, CheatLanguage::English, "Nothing yet", {}}));

struct FieldsCase {
    std::string line;
    std::string name, file, size, date;
};

class PatchFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(PatchFieldsTest, SplitsTheFields) {
    const FieldsCase& c = GetParam();
    const PatchFields fields = SplitPatchLine(c.line);
    EXPECT_EQ(fields.name, c.name);
    EXPECT_EQ(fields.file, c.file);
    EXPECT_EQ(fields.size, c.size);
    EXPECT_EQ(fields.date, c.date);
}

INSTANTIATE_TEST_SUITE_P(Lines, PatchFieldsTest,
                         testing::Values(FieldsCase{"Doom 1.9|doom19.zip|712 KB|1995-02-01",
                                                    "Doom 1.9", "doom19.zip", "712 KB",
                                                    "1995-02-01"},
                                         FieldsCase{"n|f|s|d|more", "n", "f", "s", "d|more"},
                                         FieldsCase{"name only", "name only", "", "", ""},
                                         FieldsCase{"n|f", "n", "f", "", ""}));

}  // namespace
}  // namespace qvl
