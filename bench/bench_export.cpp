// The HTML export of a generated system of 20,000 games x 8 entries without
// ZIPs, against reading every text block it exports with the block reader and
// writing its lines to files; and the ZIP of an archive entry's 200 files
// against bsdtar writing the same folder as ZIP. Side by side, in one run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "databasegenerator.h"
#include "platform/folders.h"
#include "rar/zipwriter.h"
#include "sidebyside.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/gameindex.h"
#include "viewer/database/rarblocksource.h"
#include "viewer/database/systemcatalogue.h"
#include "viewer/export/exportnames.h"
#include "viewer/export/htmlexporter.h"

namespace {

namespace fs = std::filesystem;

// Serves as both the export's host and its extraction feedback, with every call doing nothing and
// Stopped always false, so no output or stop check adds to the timed export.
struct QuietHost : qvl::ExportHost, qvl::ExtractionFeedback {
    void Log(const std::string&) override {}
    void SaveSettings() override {}
    void LoadSettings() override {}
    bool Stopped() const override { return false; }
    void ShowMessage(const std::string&) override {}
    void ShowInformation(const std::string&) override {}
    void ShowError(const std::string&) override {}
    void ProgressFile(const std::string&) override {}
    void ProgressPercent(int) override {}
};

// Only these three entry types count as text blocks; every other type is left out of the
// baseline's work.
bool IsText(int type) {
    using qvl::EntryType;
    const auto t = static_cast<EntryType>(type);
    return t == EntryType::FixedText || t == EntryType::ProportionalText ||
           t == EntryType::PlainText;
}

// The text entries the export writes: every game's but the first, in the
// list's order, as the viewer lists them in English.
std::vector<qvl::EntryRow> TextEntries(qvl::ModuleLibrary& library) {
    // Only the system switch callback is set, answering default switches for every name; the rest
    // keeps CatalogueSettings' defaults.
    qvl::CatalogueSettings settings;
    settings.systemSwitches = [](const std::string&) { return qvl::SystemSwitches{}; };
    const qvl::SystemsCatalogue catalogue = qvl::LoadSystems(library, settings);
    const qvl::SystemRecord& system = catalogue.systems.front();
    std::vector<qvl::EntryRow> rows;
    const std::vector<std::uint32_t> order = system.games.SortedOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Games whose name starts with '!' are passed over as well, so the baseline reads only the
        // games' blocks the export writes.
        if (system.games.Name(order[i]).starts_with('!')) {
            continue;
        }
        // Default EntryOptions; the rows it yields carry the module, link and language that
        // ReadAndWrite needs.
        const qvl::GameEntries entries =
            qvl::LoadEntries(library, system.games.Line(order[i]), system.module, {});
        for (const qvl::EntryRow& row : entries.rows) {
            // Rows with tab 0 are left out as well as rows of any non-text type.
            if (row.tab > 0 && IsText(row.type)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// Reads each block line by line and writes its lines to a file of its own.
std::size_t ReadAndWrite(qvl::ModuleLibrary& library, const std::vector<qvl::EntryRow>& rows,
                         const std::string& out) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reset before every block so each block starts from the same section state, whatever the
        // previous block's reading left.
        library.SectionState() = qvl::Section::AllLanguages;
        qvl::BlockReader reader =
            library.OpenBlock(qvl::ModuleFileName(rows[i].module), rows[i].link);
        std::string text;
        // A row with an empty language reads its lines with mark 'B'; otherwise the language's
        // first character is the mark.
        const char mark = rows[i].language.empty() ? 'B' : rows[i].language.front();
        do {
            text += reader.ReadEntryLine(mark);
            text += "\r\n";
            ++lines;
        } while (!reader.AtEnd());
        // One file per row, named by its position in `rows`: row 0 goes to out + "0.txt".
        std::ofstream(out + std::to_string(i) + ".txt", std::ios::binary) << text;
    }
    return lines;
}

// The entries whose data files the export keeps: of those that give the same
// file name, the last.
std::vector<qvl::EntryRow> LastOfEachName(const std::vector<qvl::EntryRow>& rows) {
    // Later rows overwrite earlier ones under the same base name: if rows 3 and 9 share a name,
    // only row 9 is kept. The result comes in the map's name order, not the list's order.
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        last[qvl::TextBaseName(rows[i].module, rows[i].link)] = i;
    }
    std::vector<qvl::EntryRow> kept;
    for (const auto& [name, index] : last) {
        kept.push_back(rows[index]);
    }
    return kept;
}

// With `distinct` false the baseline reads every text block the export goes through; with it true
// only one block per data file name, which leaves the baseline less work.
qvl::bench::Comparison CompareExport(const std::string& db, const std::string& temp,
                                     bool distinct) {
    const std::string exportDir = temp + "export/";
    const std::string plainDir = temp + "plain/";
    qvl::ModuleLibrary library({db, db + "modules/", ""});
    qvl::TRAR rar;
    // The archive block source is given `temp` as its folder and a callback that does nothing.
    library.SetArchiveBlockSource(qvl::MakeRarBlockSource(
        rar, [&temp] { return temp; }, [](bool) {}));
    const std::vector<qvl::EntryRow> all = TextEntries(library);
    // The rows are chosen once, before any timing, so the baseline's cost is only reading and
    // writing.
    const std::vector<qvl::EntryRow> rows = distinct ? LastOfEachName(all) : all;
    qvl::Language language(db);
    QuietHost host;
    std::size_t lines = 0;
    const auto comparison = qvl::bench::SideBySide(
        5,
        [&] {
            // Both output folders are cleared before each round, so neither side finds or
            // overwrites files left by the last round; the plain side writes into plainDir, which
            // must exist.
            fs::remove_all(exportDir);
            fs::remove_all(plainDir);
            fs::create_directories(plainDir);
        },
        [&] {
            // A fresh export database, source and exporter each round, so no state carries over
            // between timed exports.
            qvl::ExportDatabase database;
            database.programDir = db;
            database.tempDir = temp;
            qvl::ExportSource source(database, language, "System 1");
            // The same QuietHost is passed twice, once for each of its two interfaces.
            qvl::HtmlExporter exporter(source, host, host, {exportDir, temp, "http://x/", ""});
            exporter.Run({.nozip = true});
        },
        [&] { lines = ReadAndWrite(library, rows, plainDir); });
    // Counts what the last exported round left in the System 1 folder; text blocks and lines come
    // from the last baseline round.
    std::printf("text blocks %zu, lines %zu, data files written %zu\n", rows.size(), lines,
                static_cast<std::size_t>(std::distance(
                    fs::directory_iterator(exportDir + "system 1_eng"), fs::directory_iterator())));
    return comparison;
}

qvl::bench::Comparison CompareZip(const std::string& temp) {
    const std::string folder = temp + "entry/";
    // A fixed seed gives the same 200 files, with the same sizes and content, on every run.
    std::mt19937 random(1998);
    for (int i = 0; i < 200; ++i) {
        // Every fourth file, i = 0, 4, 8 and so on, 50 in all, goes into the maps/ subfolder, so
        // the ZIP holds a nested folder.
        const std::string sub = i % 4 == 0 ? "maps/" : "";
        fs::create_directories(folder + sub);
        std::string text;
        // The target size lies between 2,000 and 61,999 bytes; whole lines are added until it is
        // reached, so a file can go a little past it.
        const int size = 2000 + static_cast<int>(random() % 60000);
        while (static_cast<int>(text.size()) < size) {
            text += "Level " + std::to_string(random() % 1000) + " code " +
                    std::to_string(random()) + "\r\n";
        }
        std::ofstream(folder + sub + "file" + std::to_string(i) + ".txt", std::ios::binary) << text;
    }
    const std::string ours = temp + "ours.zip";
    const std::string theirs = temp + "bsdtar.zip";
    // The paths are wrapped in single quotes for the shell that std::system runs the command in.
    const std::string command = "bsdtar --format zip -cf '" + theirs + "' -C '" + folder + "' .";
    const auto comparison = qvl::bench::SideBySide(
        9, [&] { qvl::WriteFolderZip(folder, ours); },
        [&] {
            // A failed bsdtar run is reported, but its time still goes into the comparison.
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "bsdtar failed\n");
            }
        });
    std::printf("ZIP sizes: ours %ju bytes, bsdtar %ju bytes\n",
                static_cast<std::uintmax_t>(fs::file_size(ours)),
                static_cast<std::uintmax_t>(fs::file_size(theirs)));
    return comparison;
}

}  // namespace

int main() {
    const std::string temp = (fs::temp_directory_path() / "qvl-bench-export/").string();
    const std::string db = temp + "db/";
    // The whole folder is removed before generating, so nothing from an earlier run changes what
    // the export finds.
    fs::remove_all(temp);
    std::printf("generating database...\n");
    qvl::GenerateDatabase(db, {1, 20000, 8}, 1998);

    const auto exported = CompareExport(db, temp, false);
    qvl::bench::Report("Export of 20,000 games x 8, no ZIPs, vs read + write lines", exported,
                       "ratio must be <=", 3);
    // Stricter: only the blocks whose files the export keeps, each read and
    // written once.
    const auto distinct = CompareExport(db, temp, true);
    qvl::bench::Report("the same vs read + write of the blocks it keeps", distinct,
                       "for information", 3);
    const auto zipped = CompareZip(temp);
    qvl::bench::Report("ZIP of 200 files vs bsdtar --format zip -cf", zipped,
                       "ratio must be <=", 1.5);
    fs::remove_all(temp);
    // Passes only on the full export's ratio and the ZIP ratio.
    const bool ok = exported.Ratio() <= 3 && zipped.Ratio() <= 1.5;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
