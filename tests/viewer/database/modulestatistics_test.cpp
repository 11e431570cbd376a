// The module statistics over hand-laid entry lists: module grouping and
// places, every counter, the totals and the order of the rows, and lists that
// are damaged.
#include "viewer/database/modulestatistics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "modulewriter.h"
#include "support/tempdir.h"
#include "viewer/database/moduleformaterror.h"

namespace qvl {
namespace {

// The lines of one entry that the scan reads: module, type, mark, language.
struct Entry {
    std::string module;
    std::string type;
    std::string mark;
    std::string language;
};

// The entry list as stored: nine lines an entry.
std::string EntryList(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) {
        for (const std::string& line :
             {e.module, std::string("link"), std::string("Label"), std::string("Label"), e.type,
              e.mark, e.language, std::string("Beschreibung"), std::string("Description")}) {
            bytes += line + "\r\n";
        }
    }
    return bytes;
}

// A system module whose "subindex" names `count` entries at its first byte.
std::string SystemModule(const std::vector<Entry>& entries, std::int32_t count) {
    ModuleWriter writer;
    writer.AddRawBlock("entries", EntryList(entries));
    writer.AddRecord({"subindex", DirField(1), DirField(count)});
    return writer.Bytes();
}

std::string Module() {
    ModuleWriter writer;
    writer.AddTextBlock("text", {"a text"});
    return writer.Bytes();
}

class ModuleStatisticsTest : public testing::Test {
  protected:
    ModuleStatisticsTest()
        : library_({dir_.Path(), dir_.Path() + "modules/", dir_.Path() + "alt/"}) {
        dir_.Write("prog1.qvm", Module());
        dir_.Write("alt/ALT1.QVM", Module());
        dir_.Write("modules/MODONLY.QVM", Module());
    }

    ModuleStatistics Scan(const std::vector<Entry>& entries) {
        dir_.Write("sys.qvm", SystemModule(entries, static_cast<std::int32_t>(entries.size())));
        return CountModuleEntries(FindEntryList(library_, "sys.qvm"), library_.Places());
    }

    test::TempDir dir_;
    ModuleLibrary library_;
};

// A row as "caption|place text|state picture|counters".
std::vector<std::string> Rows(const ModuleStatistics& statistics) {
    std::vector<std::string> rows;
    for (const StatisticsRow& row : StatisticsRows(statistics, "present", "all")) {
        std::string text = row.caption + "|" + std::to_string(row.placeText) + "|" +
                           std::to_string(row.stateImage) + "|";
        for (std::size_t i = 0; i < row.counts.values.size(); ++i) {
            text += (i == 0 ? "" : " ") + std::to_string(row.counts.values[i]);
        }
        rows.push_back(text);
    }
    return rows;
}

struct ScanCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> rows;  // counters: German English Total Upd. Texts Archives HTML Links
};

class ScanCaseTest : public ModuleStatisticsTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanCaseTest, CountsAndOrdersTheRows) {
    EXPECT_EQ(Rows(Scan(GetParam().entries)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScanCaseTest,
    testing::Values(
        // Types 1 and 5 are texts, 6 and 7 and a type without digits count
        // for no kind; marks above 0 are updates; "B" and "M" count for both
        // languages but once in Total; the language is read in upper case.
        ScanCase{"kinds",
                 {{"prog1", "1", "0", "E"},
                  {"", "2", "1", "G"},
                  {"", "3", "2", "B"},
                  {"", "4", "0", "M"},
                  {"", "5", "0", "e"},
                  {"", "6", "0", "EN"},
                  {"", "7", "-1", ""},
                  {"", "x", "y", "b"}},
                 {" PROG1.QVM|1141|-1|4 5 8 2 2 1 1 1", "all|0|-1|4 5 8 2 2 1 1 1",
                  "present|0|-1|4 5 8 2 2 1 1 1"}},
        // The program folder, the alternate folder, and missing: a module
        // in the module folder alone counts as missing too.
        ScanCase{"places",
                 {{"prog1", "5", "0", "M"},
                  {"alt1", "1", "0", "E"},
                  {"missing", "2", "0", "G"},
                  {"modonly", "4", "1", "B"}},
                 {" ALT1.QVM|1143|1|0 1 1 0 1 0 0 0", " MISSING.QVM|1142|0|1 0 1 0 0 1 0 0",
                  " MODONLY.QVM|1142|0|1 1 1 1 0 0 0 1", " PROG1.QVM|1141|-1|1 1 1 0 1 0 0 0",
                  "all|0|-1|3 3 4 1 2 1 0 1", "present|0|-1|1 2 2 0 2 0 0 0"}},
        // An empty module line counts for the module before it; the very
        // first entry has none and counts in the total of all files alone.
        // A name with an extension counts nowhere, and so does an empty
        // line after it.
        ScanCase{"grouping",
                 {{"", "1", "0", "E"},
                  {"prog1", "1", "0", "E"},
                  {"", "1", "0", "G"},
                  {"prog1.qvm", "1", "0", "B"},
                  {"", "1", "0", "E"},
                  {"Prog1", "2", "0", "G"}},
                 {" PROG1.QVM|1141|-1|2 1 3 0 2 1 0 0", "all|0|-1|2 2 4 0 3 1 0 0",
                  "present|0|-1|2 1 3 0 2 1 0 0"}},
        ScanCase{"empty", {}, {"all|0|-1|0 0 0 0 0 0 0 0", "present|0|-1|0 0 0 0 0 0 0 0"}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleStatisticsTest, CountsMoreThanAHundredModules) {
    std::vector<Entry> entries;
    for (int i = 0; i < 150; ++i) {
        entries.push_back({"m" + std::to_string(i), "1", "0", "E"});
    }
    const ModuleStatistics statistics = Scan(entries);
    EXPECT_EQ(statistics.modules.size(), 150u);
    EXPECT_EQ(statistics.all.values[EntryCounts::Total], 150);
}

// Entries count whatever the cheat language: a line that opens a language
// section hides nothing here, it is read as the line it stands for.
TEST_F(ModuleStatisticsTest, LanguageSectionsHideNoEntries) {
    const ModuleStatistics statistics =
        Scan({{"~G", "1", "0", "E"}, {"prog1", "1", "0", "G"}, {"~E", "1", "0", "E"}});
    EXPECT_EQ(statistics.all.values[EntryCounts::Total], 3);
    EXPECT_EQ(statistics.all.values[EntryCounts::German], 1);
    EXPECT_EQ(statistics.all.values[EntryCounts::English], 2);
}

TEST_F(ModuleStatisticsTest, AListRunningPastTheFileEndIsDamaged) {
    for (const std::int32_t count : {50, 0x7FFFFFFF}) {
        dir_.Write("sys.qvm", SystemModule({{"prog1", "1", "0", "E"}}, count));
        EXPECT_THROW(CountModuleEntries(FindEntryList(library_, "sys.qvm"), library_.Places()),
                     ModuleFormatError)
            << count;
    }
}

TEST_F(ModuleStatisticsTest, TheSystemModuleMustLieInTheProgramFolder) {
    dir_.Write("modules/sys2.qvm", SystemModule({{"prog1", "1", "0", "E"}}, 1));
    EXPECT_THROW(FindEntryList(library_, "sys2.qvm"), IoError);
    dir_.Write("nolist.qvm", Module());
    EXPECT_THROW(FindEntryList(library_, "nolist.qvm"), FatalError);
}

TEST_F(ModuleStatisticsTest, StopsWhenAsked) {
    dir_.Write("sys.qvm", SystemModule({{"prog1", "1", "0", "E"}}, 1));
    const ModuleStatistics statistics = CountModuleEntries(FindEntryList(library_, "sys.qvm"),
                                                           library_.Places(), [] { return true; });
    EXPECT_EQ(statistics.all.values[EntryCounts::Total], 0);
}

}  // namespace
}  // namespace qvl
