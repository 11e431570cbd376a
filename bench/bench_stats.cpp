// The module statistics on a generated system of 100,000 games x 8 entries:
// the scan against splitting the same entry-list bytes into lines with
// std::getline, side by side; and the window's first paint of "Scanning..."
// after it opens, with the longest stall of its event loop while the scan
// runs on its worker thread.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "databasegenerator.h"
#include "paintwatch.h"
#include "sidebyside.h"
#include "viewer/database/language.h"
#include "viewer/database/modulestatistics.h"
#include "viewer/sidewindows/tstat.h"

namespace {

constexpr const char* kModule = "sys1.qvm";

// Counts the lines of the entry list as plain std::getline splits them.
std::size_t GetlineLines(const qvl::EntryListSource& source) {
    std::ifstream in(source.file->Path(), std::ios::binary);
    in.seekg(source.offset.Value());
    std::string line;
    std::size_t lines = 0;
    const auto total = static_cast<std::size_t>(source.count.Value()) * 9;
    while (lines < total && std::getline(in, line)) {
        ++lines;
    }
    return lines;
}

qvl::bench::Comparison CompareScan(qvl::ModuleLibrary& library) {
    const qvl::EntryListSource source = qvl::FindEntryList(library, kModule);
    std::int64_t total = 0;
    std::size_t lines = 0;
    const auto comparison = qvl::bench::SideBySide(
        7,
        [&] {
            total = qvl::CountModuleEntries(source, library.Places())
                        .all.values[qvl::EntryCounts::Total];
        },
        [&] { lines = GetlineLines(source); });
    std::printf("entries counted %lld, lines split %zu\n", static_cast<long long>(total), lines);
    return comparison;
}

struct WindowFigures {
    double firstPaintMs;
    double scanMs;
    double longestStallMs;
    bool scanningShown;
};

WindowFigures OpenWindow(qvl::ModuleLibrary& library, const qvl::Language& language) {
    qvl::Tstat stat(library, language, nullptr);
    auto* stats = stat.findChild<QTreeWidget*>("stats");
    qvl::bench::PaintWatch watch;
    stats->viewport()->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    stat.Load(kModule, "System 1");
    stat.show();
    while (!watch.painted) {
        QApplication::processEvents();
    }
    WindowFigures figures{};
    figures.firstPaintMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.scanningShown = stats->topLevelItem(0)->text(0) == qvl::Tstat::kScanningText;
    // While the scan runs, the event loop keeps turning: the longest time
    // between two turns is how long the window could not answer.
    QElapsedTimer turn;
    turn.start();
    while (stat.Scanning()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        figures.longestStallMs =
            std::max(figures.longestStallMs, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        turn.restart();
    }
    figures.scanMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - figures.firstPaintMs;
    return figures;
}

// Generated entries name their modules with the extension ("sys1.qvm"),
// which the statistics count nowhere; with "_" for the dot, byte for byte,
// every entry is counted for its module.
void NameModulesWithoutExtension(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const std::string name : {"sys1", "archive"}) {
        const std::string dotted = "\n" + name + ".qvm\r";
        for (std::size_t at = bytes.find(dotted); at != std::string::npos;
             at = bytes.find(dotted, at + 1)) {
            bytes[at + 1 + name.size()] = '_';
        }
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder =
        (std::filesystem::temp_directory_path() / "qvl-bench-stats-1x100000/").string();
    std::printf("generating database...\n");
    qvl::GenerateDatabase(folder, {1, 100000, 8}, 1998);
    std::filesystem::copy_file(std::string(QVL_SAMPLE_DIR) + "/lang_eng.qvm",
                               folder + "lang_eng.qvm",
                               std::filesystem::copy_options::overwrite_existing);
    qvl::ModuleLibrary library({folder, folder + "modules/", ""});
    qvl::Language language(folder);
    language.FindLanguageModules({});

    const auto dotted = CompareScan(library);
    qvl::bench::Report("Scan, modules named with extension, vs std::getline", dotted,
                       "ratio must be <=", 2);
    NameModulesWithoutExtension(folder + kModule);
    const auto scan = CompareScan(library);
    qvl::bench::Report("Scan of 800,000 entries counted vs std::getline", scan,
                       "ratio must be <=", 2);
    const WindowFigures window = OpenWindow(library, language);
    std::printf("%-58s %10.3f ms  (must be < 50 ms)\n", "Window open to first paint of Scanning...",
                window.firstPaintMs);
    std::printf("%-58s %10.3f ms\n", "then the scan until the rows are in", window.scanMs);
    std::printf("%-58s %10.3f ms\n", "longest event-loop stall during the scan",
                window.longestStallMs);

    std::filesystem::remove_all(folder);
    const bool ok = dotted.Ratio() <= 2 && scan.Ratio() <= 2 && window.firstPaintMs < 50 &&
                    window.scanningShown;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
