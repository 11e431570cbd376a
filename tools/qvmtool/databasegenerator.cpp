// A synthetic database of any size, for benchmarks and load tests: every
// entry type and language, news markers, games listed under every filter,
// and user modules.
#include "databasegenerator.h"

#include <filesystem>
#include <random>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "modulewriter.h"

namespace qvl {
namespace {

// GameTitle picks one word from each list with random() % 12, so a title is adjective, noun and
// the 1-based game number.
const char* const kAdjectives[] = {"Super", "Mega",  "Dark",   "Lost",  "Final", "Rapid",
                                   "Iron",  "Happy", "Silent", "Royal", "Turbo", "Crystal"};
const char* const kNouns[] = {"Racer",  "Quest",   "Knight", "Galaxy", "Dungeon", "Island",
                              "Empire", "Fighter", "Legend", "Tower",  "Pinball", "Soccer"};
// Languages cycle by entry index: index 5 gets "G", since 5 % 4 = 1.
const char* const kLanguages[] = {"E", "G", "B", "M"};

// Indices are 0-based and names 1-based, so system 0 is "System 1".
std::string SystemName(int system) {
    return "System " + std::to_string(system + 1);
}
// Both the catalogue and GenerateDatabase take the file name from here, so catalogue lines and
// written files agree: system 0 is sys1.qvm.
std::string SystemModule(int system) {
    return "sys" + std::to_string(system + 1) + ".qvm";
}

// Draws exactly two numbers per call, so two generators in the same state give the same titles,
// which the two passes in WriteSystemModule need. Games 0, 97, 194 and so on get a leading "!".
std::string GameTitle(std::mt19937& random, int game) {
    const auto pick = [&random](const auto& words) { return words[random() % std::size(words)]; };
    std::string title =
        std::string(pick(kAdjectives)) + " " + pick(kNouns) + " " + std::to_string(game + 1);
    return game % 97 == 0 ? "!" + title : title;  // a few hint games, listed under every filter
}

// Ten fixed lines with the markers ~E, ~G and ~B, the title repeated under the first two.
std::vector<std::string> CheatText(const std::string& title) {
    return {"~E",
            title + " - CHEATS",
            "Type IDKFA during play for all weapons.",
            "Hold L1 + R1 on the title screen for a level select.",
            "~G",
            title + " - CHEATS",
            "IDKFA im Spiel eingeben: alle Waffen.",
            "L1 + R1 im Titelbild halten: Levelauswahl.",
            "~B",
            "Tested on the retail version / Getestet mit der Verkaufsversion."};
}

// Entry types cycle as index % 7 + 1. Index 8 gives type 2 and language "E" (8 % 4 = 0). Web links
// and archive entries get fixed captions, and every other type gets a numbered caption and index %
// 3 in the field those two leave 0.
EntryDescription GenEntry(const std::string& module, const std::string& link, int index) {
    const int type = index % 7 + 1;
    const std::string language = kLanguages[index % 4];
    switch (static_cast<EntryType>(type)) {
        case EntryType::WebLink:
            return {module,
                    "http://www.example.org/cheats/" + link,
                    "Webseite",
                    "Web page",
                    type,
                    0,
                    language,
                    "Mehr im Netz",
                    "More on the web"};
        // Both archive types point into archive.qvm rather than the system module, still under the
        // game's link.
        case EntryType::Archive:
        case EntryType::HtmlArchive:
            return {"archive.qvm",    link,         "Dateien", "Files", type, 0, language,
                    "Spielst\xE4nde", "Saved games"};
        default:
            return {module,
                    link,
                    "Cheats " + std::to_string(index + 1),
                    "Cheats " + std::to_string(index + 1),
                    type,
                    index % 3,
                    language,
                    "Cheats und Tipps",
                    "Cheats and hints"};
    }
}

// Game 5's text block is "g5", and every entry of game 5 links there.
std::string GameLink(int game) {
    return "g" + std::to_string(game);
}

// Entry indices start at the game number, so game 3 with 8 entries uses indices 3 to 10, and types
// and languages shift from game to game.
std::vector<EntryDescription> GameEntries(const std::string& module, int entries, int game) {
    std::vector<EntryDescription> list;
    for (int entry = 0; entry < entries; ++entry) {
        list.push_back(GenEntry(module, GameLink(game), game + entry));
    }
    return list;
}

// A system module is written as it is made, since its games may run into
// the millions: the text blocks, then the games' entry lists, then all
// entries again. The titles are drawn once; the second pass over the games
// draws them again from a copy of the generator.
void WriteSystemModule(const std::string& path, const GenSize& size, int system,
                       std::mt19937& random) {
    // Everything goes through the file's stream. Commit is reached only after writer.Finish() has
    // returned.
    AtomicFile file(path, 0644);
    ModuleStreamWriter writer(file.Stream());
    writer.AddBlock(KeyBlock("IssueE", "Issue " + std::to_string(system + 1) + "/98"));
    writer.AddBlock(KeyBlock("IssueG", "Ausgabe " + std::to_string(system + 1) + "/98"));
    writer.AddBlock(KeyBlock("ShortE", std::to_string(system + 1) + "/98"));
    writer.AddBlock(KeyBlock("ShortG", std::to_string(system + 1) + "/98"));
    writer.AddBlock(KeyBlock("CompDate", "1998-12-01"));
    // The copy is taken before the first title is drawn, so the second loop redraws the same
    // titles. The shared generator leaves this function advanced by two draws per game.
    std::mt19937 titles = random;
    for (int game = 0; game < size.games; ++game) {
        writer.AddBlock(TextBlock(GameLink(game), CheatText(GameTitle(random, game))));
    }
    const std::string module = SystemModule(system);
    // Every 11th game (0, 11, 22, ...) gets the flag byte 1. Each game carries its full entry
    // list, regenerated rather than stored.
    for (int game = 0; game < size.games; ++game) {
        writer.AddGame({GameTitle(titles, game), static_cast<std::uint8_t>(game % 11 == 0 ? 1 : 0),
                        std::nullopt, GameEntries(module, size.entries, game)});
    }
    // The same entries again, all games in the same order as above.
    for (int game = 0; game < size.games; ++game) {
        writer.AddSubindexEntries(GameEntries(module, size.entries, game));
    }
    writer.Finish();
    file.Commit();
}

// Five lines per system: ADD, the name, two captions and the module file.
ModuleWriter CatalogueWriter(const GenSize& size) {
    std::vector<std::string> lines;
    for (int system = 0; system < size.systems; ++system) {
        lines.insert(lines.end(),
                     {"ADD", SystemName(system), "System " + std::to_string(system + 1),
                      "System " + std::to_string(system + 1), SystemModule(system)});
    }
    ModuleWriter writer;
    writer.AddTextBlock("systems", lines);
    return writer;
}

// The general index: an errlink block, issue keys, and one game flagged English and German with no
// entries.
ModuleWriter GeneralIndexWriter() {
    ModuleWriter writer;
    writer.AddTextBlock("errlink", {"This text is not in the database."});
    writer.AddKey("IssueE", "Issue 12/98");
    writer.AddKey("IssueG", "Ausgabe 12/98");
    writer.AddGame({"General hints", 0, kHasEnglish | kHasGerman, {}});
    return writer;
}

// An empty system name leaves out the System key. Every one of the ten games has a single entry
// pointing at block "mine" in USER plus the suffix plus ".QVM".
ModuleWriter UserModuleWriter(const std::string& system, const std::string& suffix) {
    ModuleWriter writer;
    if (!system.empty()) {
        writer.AddKey("System", system);
    }
    writer.AddTextBlock("mine", {"My own cheats, found by myself."});
    for (int game = 0; game < 10; ++game) {
        writer.AddGame({"User game " + std::to_string(game + 1),
                        0,
                        std::nullopt,
                        {{"USER" + suffix + ".QVM", "mine", "Eigene", "Own", 1, 0, "B", "", ""}}});
    }
    return writer;
}

}  // namespace

// One generator runs through the systems in order, so a system's titles depend on the game counts
// of all the systems before it. The same seed and size write the same files. The folder and its
// parents are created first.
void GenerateDatabase(const std::string& folder, const GenSize& size, unsigned seed) {
    std::mt19937 random(seed);
    const std::string dir = WithTrailingSlash(folder);
    std::filesystem::create_directories(dir);
    CatalogueWriter(size).WriteFile(dir + "systems.qvm");
    GeneralIndexWriter().WriteFile(dir + "genind.qvm");
    for (int system = 0; system < size.systems; ++system) {
        WriteSystemModule(dir + SystemModule(system), size, system, random);
    }
    // USER1 is tied to System 1, while USER2 has no System key.
    UserModuleWriter(SystemName(0), "1").WriteFile(dir + "USER1.QVM");
    UserModuleWriter("", "2").WriteFile(dir + "USER2.QVM");
}

}  // namespace qvl
