// The systems catalogue, game lists and entry rows over one small database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "modulewriter.h"
#include "support/tempdir.h"
#include "viewer/database/gameindex.h"
#include "viewer/database/systemcatalogue.h"

namespace qvl {
namespace {

// Builds an entry whose four texts all come from link: the German label "DE <link>*", the English
// label "EN <link>", and the descriptions "Beschreibung <link>" and "Description <link>". A row's
// caption and description therefore show which field they were read from. The rows expected below
// show the German label without its "*".
EntryDescription Entry(const std::string& module, const std::string& link, int type, int mark,
                       const std::string& language) {
    return {module, link,     "DE " + link + "*",     "EN " + link,         type,
            mark,   language, "Beschreibung " + link, "Description " + link};
}

// Lays out the "systems" text block of a catalogue module: a title line, then each record's fields
// one per line, with an empty line closing each record. The records used here have five fields: a
// command word, the system name, the German description, the English description and the module
// file name.
ModuleWriter Catalogue(const std::vector<std::vector<std::string>>& records) {
    std::vector<std::string> lines = {"Catalogue of systems"};
    for (const auto& record : records) {
        lines.insert(lines.end(), record.begin(), record.end());
        lines.push_back("");  // lines between records are skipped
    }
    ModuleWriter writer;
    writer.AddTextBlock("systems", lines);
    return writer;
}

// Builds a system module from a prefix. IssueE and IssueG get "<issue> E" and "<issue> G", so a
// test can tell which one the interface language picked, as "PC issue E" and "PC issue G" below
// show. The games are moved into the writer in their given order.
ModuleWriter SystemModule(const std::string& issue, std::vector<GameSource> games) {
    ModuleWriter writer;
    writer.AddKey("IssueE", issue + " E");
    writer.AddKey("IssueG", issue + " G");
    writer.AddKey("ShortE", "short");
    writer.AddTextBlock("text", {"a text"});
    for (GameSource& game : games) {
        writer.AddGame(std::move(game));
    }
    return writer;
}

// Builds a user module; an empty system writes no "[System]" key. Every game gets no flags and one
// entry naming module USER1234, with link "text", type 1, mark 0 and language "B", whichever file
// the module is written to.
ModuleWriter UserModule(const std::string& system, std::vector<std::string> names) {
    ModuleWriter writer;
    if (!system.empty()) {
        writer.AddKey("System", system);
    }
    for (const std::string& name : names) {
        writer.AddGame({name, 0, std::nullopt, {Entry("USER1234", "text", 1, 0, "B")}});
    }
    return writer;
}

// A database of three catalogued systems and some user modules:
//   PC   pc.qvm in the program directory, with the games below
//   PSX  psx.qvm in the program directory
//   SNES snes.qvm in modules/ (its record starts with "add")
//   Jaguar, whose module is missing
// User modules: USER1 (PC), USER12345 and USER1234 (no "[System]", so PC),
// USER2 and USER3 (both "Amiga", which the catalogue lacks), USER4 ("pc").
class CatalogueTest : public testing::Test {
  protected:
    // The library searches the temporary directory, its modules/ subdirectory and a third, empty
    // path.
    CatalogueTest() : library_({dir_.Path(), dir_.Path() + "modules/", ""}) {
        // The catalogue names "PSX.QVM" in upper case and gives SNES the lower-case command "add",
        // yet the tests expect a tab for both. Jaguar's module file is never written.
        Write("systems.qvm", Catalogue({{"ADD", "PC", "PC-Spiele", "PC games", "pc.qvm"},
                                        {"ADD", "PSX", "PlayStation", "PlayStation", "PSX.QVM"},
                                        {"add", "SNES", "Super NES", "Super NES", "snes.qvm"},
                                        {"ADD", "Jaguar", "Jaguar", "Jaguar", "jaguar.qvm"}}));
        // genind.qvm is where the Amiga tab, and the "?" tab of an empty catalogue, read their
        // games from.
        ModuleWriter genind;
        genind.AddTextBlock("errlink", {"missing"});
        genind.AddGame({"General game", 0, kHasEnglish, {}});
        Write("genind.qvm", genind);
        Write("pc.qvm", SystemModule("PC issue", PcGames()));
        Write("psx.qvm", SystemModule("PSX issue", {{"Crash Bandicoot", 0, std::nullopt, {}}}));
        Write("modules/snes.qvm", SystemModule("SNES issue", {{"Zelda", 0, std::nullopt, {}}}));
        Write("USER1.QVM", UserModule("PC", {"Doom level pack", "!User tip"}));
        Write("user12345.qvm", UserModule("", {"Doomsday mod"}));
        // USER12345 keeps four characters of its suffix, so its entry lists are
        // read from USER1234, which here is a copy of it.
        Write("USER1234.QVM", UserModule("", {"Doomsday mod"}));
        // USER2 and USER3 name the same system, which still appears only once among the tabs.
        Write("USER2.QVM", UserModule("Amiga", {"Lemmings"}));
        Write("USER3.QVM", UserModule("Amiga", {"Turrican"}));
        Write("USER4.QVM", UserModule("pc", {"Lowercase system"}));
        Write("pc.qvm.bak", ModuleWriter());  // not a module of anyone's
    }

    // Doom carries news flag 1 and six entries covering every language code and type the entry
    // tests use. "Doom II*" is listed as "Doom II". Hexen is German only, Doom II is English only,
    // and Quake, with language flags 0, is listed only under CheatLanguage::Both. Of the "" and
    // "*" records, the expected lists hold a single empty name.
    static std::vector<GameSource> PcGames() {
        return {
            {"Doom",
             1,
             std::nullopt,
             {Entry("pc.qvm", "text", 1, 1, "M"), Entry("pc.qvm", "text", 2, 2, "E"),
              Entry("pc.qvm", "text", 3, 3, "G"), Entry("gone.qvm", "text", 5, 0, "B"),
              Entry("pc", "http://example.org", 4, 0, "e"), Entry("pc.qvm", "text", 6, 0, "G")}},
            {"Doom II*", 0, kHasEnglish, {Entry("pc.qvm", "text", 1, 0, "E")}},
            {"Hexen", 0, kHasGerman, {}},
            {"!Hints", 0, kHasEnglish | kHasGerman, {}},
            {"", 0, kHasEnglish | kHasGerman, {}},
            {"*", 0, kHasEnglish | kHasGerman, {}},
            {"Quake", 0, 0, {}},
        };
    }

    void Write(const std::string& name, const ModuleWriter& writer) {
        dir_.Write(name, writer.Bytes());
    }

    // Builds the settings LoadSystems reads and loads the catalogue. The lambda captures values by
    // copy, so it stays valid after Load returns. A switch is off only for the exact value
    // "false": the hidden-system test passes "False" for SNES and still expects its tab.
    SystemsCatalogue Load(std::map<std::string, std::string> values = {},
                          const std::string& startsys = "", bool english = true) {
        CatalogueSettings settings;
        settings.englishInterface = english;
        settings.startsys = startsys;
        // A switch is off when its value is "false", as the settings store
        // reads it.
        settings.systemSwitches = [values](const std::string& name) {
            const auto off = [&values](const std::string& valueName) {
                const auto it = values.find(valueName);
                return it != values.end() && it->second == "false";
            };
            // Each system is asked for "Show<name>" and "Upd<name>"; a name missing from values
            // counts as on.
            return SystemSwitches{!off("Show" + name), !off("Upd" + name)};
        };
        return LoadSystems(library_, settings);
    }

    // "name|flag|suffix" per game, in the list's order.
    std::vector<std::string> Games(const std::string& filter, CheatLanguage cheatlng,
                                   const std::string& system = "PC",
                                   const std::string& module = "pc.qvm") {
        // Walks the list in SortedOrder, not in the order games were appended. The last four
        // characters of a line are "----" for a system game and the user suffix padded with blanks
        // for a user game: "1   " for USER1, and "1234" for user12345, whose suffix keeps four
        // characters. Flag is "!" for a news game, "U" for a user game and a blank otherwise.
        const GameList list = BuildGameList(library_, {system, module}, filter, cheatlng);
        std::vector<std::string> games;
        for (const std::uint32_t i : list.SortedOrder()) {
            const std::string line = list.Line(i);
            games.push_back(list.Name(i) + "|" + list.Flag(i) + "|" + line.substr(line.size() - 4));
        }
        return games;
    }

    test::TempDir dir_;
    ModuleLibrary library_;
};

// Collects the tab names in the catalogue's order so a whole tab row compares in one expectation.
std::vector<std::string> Names(const std::vector<SystemRecord>& systems) {
    std::vector<std::string> names;
    for (const SystemRecord& system : systems) {
        names.push_back(system.name);
    }
    return names;
}

// Tabs follow catalogue order for systems whose module exists, then come systems named only in
// user modules. Jaguar has no module, so it gets no tab but still an update row. Amiga falls back
// to the general index and to fixed descriptions in both languages.
TEST_F(CatalogueTest, TabsForShownSystemsThenSystemsOnlyUserModulesName) {
    const SystemsCatalogue catalogue = Load();
    EXPECT_EQ(Names(catalogue.systems), (std::vector<std::string>{"PC", "PSX", "SNES", "Amiga"}));
    const SystemRecord& pc = catalogue.systems[0];
    EXPECT_EQ(pc.englishDescription, "PC games");
    EXPECT_EQ(pc.issue, "PC issue E");
    EXPECT_EQ(pc.shortIssue, "short");
    EXPECT_EQ(pc.compilationDate, "<err>");
    const SystemRecord& amiga = catalogue.systems[3];
    EXPECT_EQ(amiga.module, "GENIND.QVM");
    EXPECT_EQ(amiga.englishDescription, "No description available");
    EXPECT_EQ(amiga.germanDescription, "Keine Beschreibung verf\xFCgbar");
    // Only systems whose module lies in the program directory can be chosen
    // to show; every catalogued system can be chosen for updates.
    ASSERT_EQ(catalogue.showsys.size(), 2u);
    EXPECT_EQ(catalogue.showsys[1].name, "PSX");
    EXPECT_EQ(catalogue.updsys.size(), 4u);
    EXPECT_EQ(catalogue.updsys[3].name, "Jaguar");
    EXPECT_EQ(catalogue.startChoices, (std::vector<std::string>{"PC", "PSX"}));
}

// PSX is hidden, so it loses its tab but keeps an unchecked show row. PC loses only its update
// check. "False" is not "false", so SNES stays. With the German interface (false), issues and
// show-row descriptions come from the German fields.
TEST_F(CatalogueTest, HiddenSystemKeepsItsRowsUnchecked) {
    const SystemsCatalogue catalogue =
        Load({{"ShowPSX", "false"}, {"UpdPC", "false"}, {"ShowSNES", "False"}}, "PSX", false);
    EXPECT_EQ(Names(catalogue.systems), (std::vector<std::string>{"PC", "SNES", "Amiga"}));
    EXPECT_FALSE(catalogue.showsys[1].checked);
    EXPECT_FALSE(catalogue.updsys[0].checked);
    EXPECT_TRUE(catalogue.updsys[1].checked);
    // The start choices drop PSX, which is hidden, and SNES, whose module lies in modules/.
    EXPECT_EQ(catalogue.startChoices, (std::vector<std::string>{"PC"}));
    EXPECT_EQ(catalogue.startSystem, 0u);  // the start system is hidden: the first tab
    EXPECT_EQ(catalogue.systems[0].issue, "PC issue G");
    EXPECT_EQ(catalogue.showsys[0].description, "PC-Spiele");
}

// startsys is compared case-sensitively: "snes" matches no system and falls back to the first tab,
// index 0.
TEST_F(CatalogueTest, StartSystemMatchesExactly) {
    EXPECT_EQ(Load({}, "SNES").startSystem, 2u);
    EXPECT_EQ(Load({}, "snes").startSystem, 0u);
}

// With an empty catalogue and every user module removed, no system is named anywhere. The result
// is a single "?" tab listing genind.qvm's one game.
TEST_F(CatalogueTest, DatabaseWithoutSystemsShowsTheGeneralIndex) {
    Write("systems.qvm", Catalogue({}));
    for (const char* user :
         {"USER1.QVM", "user12345.qvm", "USER1234.QVM", "USER2.QVM", "USER3.QVM", "USER4.QVM"}) {
        // std::remove here is the C file-deletion function, given the full path inside the
        // temporary directory.
        std::remove((dir_.Path() + user).c_str());
    }
    const SystemsCatalogue catalogue = Load();
    ASSERT_EQ(Names(catalogue.systems), (std::vector<std::string>{"?"}));
    EXPECT_EQ(catalogue.systems[0].games.Size(), 1u);
    EXPECT_EQ(catalogue.systems[0].games.Name(0), "General game");
}

// One filter case: the name gtest shows, the filter text and language passed to BuildGameList, and
// the expected "name|flag|suffix" lines in sorted order.
struct GameListCase {
    const char* name;
    std::string filter;
    CheatLanguage cheatlng;
    std::vector<std::string> games;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const GameListCase& c, std::ostream* os) {
    *os << c.name;
}

class GameListTest : public CatalogueTest, public testing::WithParamInterface<GameListCase> {};

TEST_P(GameListTest, ListsTheGamesTheFilterLetThrough) {
    EXPECT_EQ(Games(GetParam().filter, GetParam().cheatlng), GetParam().games);
}

// Across these cases the empty name sorts first, then "!" names, then the rest by byte value, so
// "Doom II" precedes "Doom level pack". "!" games pass every filter; "!NEW" adds news games,
// "!USR" adds user games, and any other text matches names in any case. "Doomsday mod" appears
// twice, from user12345.qvm and from USER1234.QVM; neither has a "[System]" key, so both count as
// PC. USER2 to USER4 never appear, because their systems are not "PC".
INSTANTIATE_TEST_SUITE_P(
    Filters, GameListTest,
    testing::Values(GameListCase{"AllEnglish",
                                 "",
                                 CheatLanguage::English,
                                 {"| |----", "!Hints| |----", "!User tip|U|1   ", "Doom|!|----",
                                  "Doom II| |----", "Doom level pack|U|1   ", "Doomsday mod|U|1234",
                                  "Doomsday mod|U|1234"}},
                    GameListCase{"AllGerman",
                                 "",
                                 CheatLanguage::German,
                                 {"| |----", "!Hints| |----", "!User tip|U|1   ", "Doom|!|----",
                                  "Doom level pack|U|1   ", "Doomsday mod|U|1234",
                                  "Doomsday mod|U|1234", "Hexen| |----"}},
                    GameListCase{"AllBoth",
                                 "",
                                 CheatLanguage::Both,
                                 {"| |----", "!Hints| |----", "!User tip|U|1   ", "Doom|!|----",
                                  "Doom II| |----", "Doom level pack|U|1   ", "Doomsday mod|U|1234",
                                  "Doomsday mod|U|1234", "Hexen| |----", "Quake| |----"}},
                    GameListCase{"NewGames",
                                 "!NEW",
                                 CheatLanguage::Both,
                                 {"!Hints| |----", "!User tip|U|1   ", "Doom|!|----"}},
                    GameListCase{"UserGames",
                                 "!USR",
                                 CheatLanguage::Both,
                                 {"!Hints| |----", "!User tip|U|1   ", "Doom level pack|U|1   ",
                                  "Doomsday mod|U|1234", "Doomsday mod|U|1234"}},
                    GameListCase{
                        "SearchInAnyCase",
                        "dOOm",
                        CheatLanguage::English,
                        {"!Hints| |----", "!User tip|U|1   ", "Doom|!|----", "Doom II| |----",
                         "Doom level pack|U|1   ", "Doomsday mod|U|1234", "Doomsday mod|U|1234"}},
                    GameListCase{"SearchMatchingNothing",
                                 "zzz",
                                 CheatLanguage::English,
                                 {"!Hints| |----", "!User tip|U|1   "}}),
    [](const testing::TestParamInfo<GameListCase>& info) { return info.param.name; });

// System names compare case-sensitively: USER4's "pc" joins only the "pc" list, with suffix "4
// ", and USER1's PC games are absent from it. The module and the system name are independent: the
// Amiga list reads psx.qvm's game and adds both Amiga user modules.
TEST_F(CatalogueTest, UserModulesMatchTheirSystemExactly) {
    // "pc" is not "PC": neither system lists the other's user games.
    EXPECT_EQ(Games("!USR", CheatLanguage::Both, "pc", "pc.qvm"),
              (std::vector<std::string>{"!Hints| |----", "Lowercase system|U|4   "}));
    EXPECT_EQ(
        Games("", CheatLanguage::Both, "Amiga", "psx.qvm"),
        (std::vector<std::string>{"Crash Bandicoot| |----", "Lemmings|U|2   ", "Turrican|U|3   "}));
}

// A GameList keeps the records it read. Rewriting psx.qvm leaves the earlier list's single game in
// place, while a list built afterwards sees the two new games.
TEST_F(CatalogueTest, ListKeepsItsGamesWhenTheModuleIsRewritten) {
    const GameList before = BuildGameList(library_, {"PSX", "psx.qvm"}, "", CheatLanguage::Both);
    Write("psx.qvm", SystemModule("PSX issue", {{"Tekken", 0, std::nullopt, {}},
                                                {"Wipeout", 0, std::nullopt, {}}}));
    const GameList after = BuildGameList(library_, {"PSX", "psx.qvm"}, "", CheatLanguage::Both);
    ASSERT_EQ(before.Size(), 1u);
    EXPECT_EQ(before.Name(0), "Crash Bandicoot");
    ASSERT_EQ(after.Size(), 2u);
    EXPECT_EQ(after.Name(1), "Wipeout");
}

// A line is the name without its "*", 40 blanks, eight hex digits of the position less one and two
// hex digits of the count. A system game then has a mark character and "----"; a user game has "U"
// and its suffix padded to four. Worked: position 0x1235 gives "00001234" and count 12 gives "0C".
// Position 100 gives 99, "00000063", and count 300 is written as "FF".
TEST(GameLineTest, HiddenTailGivesPositionCountAndModule) {
    const test::TempDir dir;
    // Two zeroed records are encoded into one byte string, which is written to a file and read
    // back as a two-record index.
    std::string bytes(2 * kGameRecordSize, '\0');
    auto* raw = reinterpret_cast<unsigned char*>(bytes.data());
    EncodeGameRecord({"Doom*", EntryListPosition(0x1235), kHasEnglish | 2, EntryCount(12)}, raw);
    EncodeGameRecord({"Mod", EntryListPosition(100), 0, EntryCount(300)}, raw + kGameRecordSize);
    const auto records =
        std::make_shared<const GameRecords>(ReadOnlyFile(dir.Write("index", bytes)), 0, 2);
    GameList list;
    // Each game is appended with the handle its module registration returned and its record index
    // in the file, 0 or 1.
    list.Append(list.AddSystemModule(records), 0);
    list.Append(list.AddUserModule(records, "12"), 1);

    EXPECT_EQ(list.Line(0), "Doom" + std::string(40, ' ') + "000012340C\"----");
    EXPECT_EQ(list.Line(1), "Mod" + std::string(40, ' ') + "00000063FFU12  ");
    GameLocation location;
    // ParseGameLine adds the one back, so the position reads as 0x1235 again; the count comes from
    // the two hex digits.
    ASSERT_TRUE(ParseGameLine(list.Line(0), location));
    EXPECT_EQ(location.position, EntryListPosition(0x1235));
    EXPECT_EQ(location.count, EntryCount(12));
    EXPECT_FALSE(location.userGame);
    ASSERT_TRUE(ParseGameLine(list.Line(1), location));
    EXPECT_EQ(location.count, EntryCount(255));  // the line holds two digits
    EXPECT_TRUE(location.userGame);
    EXPECT_EQ(location.userSuffix, "12");
    // A line too short to hold the tail is rejected, and so is one with non-hex characters in the
    // position.
    EXPECT_FALSE(ParseGameLine("short", location));
    EXPECT_FALSE(ParseGameLine("Doom" + std::string(40, ' ') + "0000XX340C ----", location));
}

// "caption|description|language|tab|type image|state image" per row.
std::vector<std::string> Rows(const GameEntries& entries) {
    std::vector<std::string> rows;
    for (const EntryRow& row : entries.rows) {
        rows.push_back(row.caption + "|" + row.description + "|" + row.language + "|" +
                       std::to_string(row.tab) + "|" + std::to_string(row.typeImage) + "|" +
                       std::to_string(row.stateImage));
    }
    return rows;
}

struct EntriesCase {
    const char* name;
    CheatLanguage cheatlng;
    bool discredz;
    std::vector<std::string> rows;
};

void PrintTo(const EntriesCase& c, std::ostream* os) {
    *os << c.name;
}

class EntriesTest : public CatalogueTest, public testing::WithParamInterface<EntriesCase> {};

// Filtering by "Doom" still leaves the "!" games and other Doom names in the list, so Doom is
// looked up by name; the loop relies on it being there. The third setting is the text for the dash
// row that a game without entries gets.
TEST_P(EntriesTest, RowsAndTabsOfDoom) {
    const GameList list = BuildGameList(library_, {"PC", "pc.qvm"}, "Doom", CheatLanguage::Both);
    std::size_t doom = 0;
    while (list.Name(doom) != "Doom") {
        ++doom;
    }
    const GameEntries entries = LoadEntries(library_, list.Line(doom), "pc.qvm",
                                            {GetParam().cheatlng, GetParam().discredz, "none"});
    // Under Both, the "M" entry yields a German row and an English row, marked "(D)" and "(E)".
    // English keeps only the E, B and e entries, without a suffix, and drops the G ones. Rows with
    // tab -1 take no tab, so the tab numbers skip them. With discredz, the type 6 credits row
    // takes type image 0 instead of 5.
    EXPECT_EQ(Rows(entries), GetParam().rows);
}

// Doom's entries: M text with the first mark, E archive with the second mark,
// G HTML archive with mark 3, B text in a missing module, e web link, G credits.
INSTANTIATE_TEST_SUITE_P(
    Languages, EntriesTest,
    testing::Values(
        EntriesCase{
            "Both",
            CheatLanguage::Both,
            false,
            {"DE text (D)|Beschreibung text|G|1|0|0", "EN text (E)|Description text|E|2|0|0",
             "EN text (E)|Beschreibung text|E|3|1|1", "DE text (D)|Beschreibung text|G|-1|2|2",
             "DE text|Beschreibung text|B|-1|4|2",
             "EN http://example.org (E)|Beschreibung http://example.org|E|4|3|-1",
             "DE text (D)|Beschreibung text|G|5|5|-1"}},
        EntriesCase{"English",
                    CheatLanguage::English,
                    false,
                    {"EN text|Description text|E|1|0|0", "EN text|Description text|E|2|1|1",
                     "EN text|Description text|B|-1|4|2",
                     "EN http://example.org|Description http://example.org|E|3|3|-1"}},
        EntriesCase{"GermanWithCreditsAsText",
                    CheatLanguage::German,
                    true,
                    {"DE text|Beschreibung text|G|1|0|0", "DE text|Beschreibung text|G|-1|2|2",
                     "DE text|Beschreibung text|B|-1|4|2", "DE text|Beschreibung text|G|2|0|-1"}}),
    [](const testing::TestParamInfo<EntriesCase>& info) { return info.param.name; });

// Hexen has no entries, so its line yields one row: caption "-", the given text as description, no
// language, tab -1, type image -1 and state image 2. No tabs are counted. Name takes an append
// index, not a sorted one.
TEST_F(CatalogueTest, GameWithoutEntriesGetsTheDashRow) {
    const GameList list = BuildGameList(library_, {"PC", "pc.qvm"}, "Hexen", CheatLanguage::Both);
    ASSERT_EQ(list.Name(0), "Hexen");  // read before the "!" games of the user modules
    const GameEntries entries =
        LoadEntries(library_, list.Line(0), "pc.qvm", {CheatLanguage::Both, false, "No entries"});
    EXPECT_EQ(Rows(entries), (std::vector<std::string>{"-|No entries||-1|-1|2"}));
    EXPECT_EQ(entries.tabCount, 0);
}

// The last appended "Doomsday mod" is a user game, so LoadEntries reads its entry list from the
// user module its suffix names, not from pc.qvm. Its single B entry lies in an existing module,
// gets tab 1 and counts as a text tab.
TEST_F(CatalogueTest, UserGameEntriesComeFromItsUserModule) {
    const GameList list =
        BuildGameList(library_, {"PC", "pc.qvm"}, "Doomsday", CheatLanguage::English);
    const std::string line = list.Line(list.Size() - 1);
    ASSERT_EQ(list.Name(list.Size() - 1), "Doomsday mod");
    const GameEntries entries =
        LoadEntries(library_, line, "pc.qvm", {CheatLanguage::English, false, ""});
    EXPECT_EQ(Rows(entries), (std::vector<std::string>{"EN text|Description text|B|1|0|-1"}));
    EXPECT_EQ(entries.textTabCount, 1);
}

}  // namespace
}  // namespace qvl
