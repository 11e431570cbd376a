// Catalogue speed on a generated database: every system's game list built at
// start-up against plainly reading the same index bytes, a search over
// 100,000 games against a plain substring scan of their names, and one
// game's entries.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "databasegenerator.h"
#include "sidebyside.h"
#include "viewer/database/gameindex.h"
#include "viewer/database/systemcatalogue.h"

namespace {

// Each measurement in this file builds its library the same way, from the database folder and its
// modules/ subfolder, so loads, searches and entry reads all look in the same places.
qvl::ModuleLibrary LibraryFor(const std::string& folder) {
    return qvl::ModuleLibrary({folder, folder + "modules/", ""});
}

// Cheat language Both, and the switch callback answers every system name with default-constructed
// switches, so all loads in this file use one unchanging setting.
qvl::CatalogueSettings AllShown() {
    qvl::CatalogueSettings settings;
    settings.cheatlng = qvl::CheatLanguage::Both;
    settings.systemSwitches = [](const std::string&) { return qvl::SystemSwitches{}; };
    return settings;
}

// One byte range of a module file: the file's path, where the range starts and how many bytes it
// spans.
struct IndexBlock {
    std::string path;
    std::int64_t offset;
    std::size_t size;
};

// Expects modules named sys1.qvm up to sysN.qvm, with N = `systems`.
std::vector<IndexBlock> IndexBlocks(const std::string& folder, int systems) {
    qvl::ModuleLibrary library = LibraryFor(folder);
    std::vector<IndexBlock> blocks;
    for (int i = 1; i <= systems; ++i) {
        const std::string module = "sys" + std::to_string(i) + ".qvm";
        const qvl::BlockLocation index = library.FindBlock(module, "index", true);
        // The index block's aux field holds the game count and its offset field the first game
        // record; the range is count times kGameRecordSize bytes, so 10,000 games span 10,000 ×
        // kGameRecordSize bytes.
        const auto games =
            static_cast<std::size_t>(qvl::FieldAs<qvl::GameCount>(index.aux).Value());
        blocks.push_back({folder + module,
                          ByteOffsetOf(qvl::FieldAs<qvl::GameRecordIndex>(index.offset)).Value(),
                          games * qvl::kGameRecordSize});
    }
    return blocks;
}

// The baseline reads only the index bytes of the 20 systems, with no parsing, so the ratio shows
// what building the lists costs above reading their raw input.
qvl::bench::Comparison CompareLoadSystems(const std::string& folder) {
    const std::vector<IndexBlock> blocks = IndexBlocks(folder, 20);
    // Adding each result into a volatile keeps the compiler from dropping work whose result is
    // otherwise unused.
    volatile std::size_t sink = 0;
    std::vector<char> buffer;
    // Both are optional so the untimed first step can destroy the last round's catalogue and build
    // a fresh library before every timed load.
    std::optional<qvl::ModuleLibrary> library;
    std::optional<qvl::SystemsCatalogue> catalogue;
    const qvl::CatalogueSettings settings = AllShown();
    return qvl::bench::SideBySide(
        7,
        [&] {
            // Nothing read yet, as at start-up; the last load's lists and
            // mappings are let go before the clock starts.
            catalogue.reset();
            // A new library per round means nothing the previous load's library may hold carries
            // over into the next timing.
            library.emplace(LibraryFor(folder));
        },
        [&] {
            catalogue = qvl::LoadSystems(*library, settings);
            sink = sink + catalogue->systems.size();
        },
        [&] {
            for (const IndexBlock& block : blocks) {
                // The vector keeps its capacity across blocks, so after the largest block the
                // baseline stops allocating and times only the reads.
                buffer.resize(block.size);
                std::FILE* file = std::fopen(block.path.c_str(), "rb");
                std::fseek(file, block.offset, SEEK_SET);
                sink = sink + std::fread(buffer.data(), 1, buffer.size(), file);
                std::fclose(file);
            }
        });
}

// The names are copied out before timing, so the baseline times only the scan; it counts names
// holding "Racer" exactly as written, while the candidate is given "racer".
qvl::bench::Comparison CompareSearch(const std::string& folder) {
    qvl::ModuleLibrary library = LibraryFor(folder);
    std::vector<std::string> names;
    const auto games = library.GameIndex("sys1.qvm");
    for (const qvl::GameRecord& game : *games) {
        names.push_back(game.name);
    }
    volatile std::size_t sink = 0;
    return qvl::bench::SideBySide(
        15,
        [&] {
            sink = sink + qvl::BuildGameList(library, {"System 1", "sys1.qvm"}, "racer",
                                             qvl::CheatLanguage::Both)
                              .Size();
        },
        [&] {
            std::size_t found = 0;
            for (const std::string& name : names) {
                found += name.find("Racer") != std::string::npos;
            }
            sink = sink + found;
        });
}

double LoadEntriesSeconds(const std::string& folder) {
    qvl::ModuleLibrary library = LibraryFor(folder);
    const qvl::GameList games =
        qvl::BuildGameList(library, {"System 7", "sys7.qvm"}, "", qvl::CheatLanguage::Both);
    const std::string line = games.Line(games.Size() / 2);
    const qvl::EntryOptions options{qvl::CheatLanguage::Both, false, "-"};
    std::vector<double> times;
    // 25 timings of the same game; their median hides single slow runs.
    for (int i = 0; i < 25; ++i) {
        times.push_back(
            qvl::bench::Seconds([&] { qvl::LoadEntries(library, line, "sys7.qvm", options); }));
    }
    return qvl::bench::Median(times);
}

}  // namespace

// The 20-system database serves the load and entry measurements, and the one-system database of
// 100,000 games serves the search.
int main() {
    const auto temp = std::filesystem::temp_directory_path();
    const std::string large = (temp / "qvl-bench-20x10000/").string();
    const std::string wide = (temp / "qvl-bench-1x100000/").string();
    std::printf("generating databases...\n");
    qvl::GenerateDatabase(large, {20, 10000, 8}, 1998);
    qvl::GenerateDatabase(wide, {1, 100000, 1}, 1998);

    const auto load = CompareLoadSystems(large);
    qvl::bench::Report("LoadSystems 20 x 10,000 games vs reading their indexes", load,
                       "ratio must be <=", 5);
    const auto search = CompareSearch(wide);
    qvl::bench::Report("Search over 100,000 games vs substring scan of names", search,
                       "ratio must be <=", 5);
    const double entries = LoadEntriesSeconds(large);
    // Seconds times 1e6 prints microseconds; the target of 1000 us is the same 1e-3 s that the
    // verdict checks below.
    std::printf("%-58s %10.3f us  (must be < 1000 us)\n", "LoadEntries of one game of 8 entries",
                entries * 1e6);

    // Both databases are removed before the verdict, so on a normal return nothing is left in the
    // temporary folder whatever the outcome.
    std::filesystem::remove_all(large);
    std::filesystem::remove_all(wide);
    const bool ok = load.Ratio() <= 5 && search.Ratio() <= 5 && entries < 1e-3;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
