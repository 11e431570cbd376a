// Module reader speed: directory lookups on a large module, and reading a
// large text block line by line, each against its plain counterpart.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/atomicfile.h"
#include "common/casefold.h"
#include "common/codepage.h"
#include "modulewriter.h"
#include "sidebyside.h"
#include "viewer/database/modulelibrary.h"

namespace {

constexpr int kNames = 200000;

std::string NameOf(int i) {
    return "\xDF"
           "link" +
           std::to_string(i);
}

// The lookup as a module reader does it without an index: open the module,
// read the trailer, scan the records from the first until one matches.
qvl::BlockLocation ScanDirectory(const std::string& path, const std::string& ansiName) {
    const std::string sought = qvl::FoldAZ(qvl::AnsiToDos(ansiName));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long records = std::ftell(file) / 32;
    unsigned char record[32];
    std::fseek(file, (records - 1) * 32, SEEK_SET);
    std::fread(record, 1, 32, file);
    const qvl::DirRecordNumber first =
        qvl::FieldAs<qvl::DirRecordNumber>(qvl::DecodeDirRecord(record).offset);
    std::fseek(file, static_cast<long>(qvl::ByteOffsetOf(first).Value()), SEEK_SET);
    qvl::BlockLocation found;
    while (std::fread(record, 1, 32, file) == 32) {
        const qvl::DirRecord entry = qvl::DecodeDirRecord(record);
        if (qvl::FoldAZ(entry.name) == sought) {
            found = {entry.offset, entry.aux};
            break;
        }
    }
    std::fclose(file);
    return found;
}

qvl::bench::Comparison CompareLookups(const std::string& folder) {
    qvl::ModuleWriter writer;
    for (int i = 0; i < kNames; ++i) {
        writer.AddRecord({qvl::AnsiToDos(NameOf(i)), qvl::DirField(i), qvl::DirField(0)});
    }
    qvl::WriteFileAtomically(folder + "big.qvm", writer.Bytes());
    qvl::ModuleLibrary library({folder, "", ""});
    library.FindBlock("big.qvm", NameOf(0), true);  // the first lookup reads the directory

    // Names spread over the directory; the scan reads half of it on average.
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        names.push_back(NameOf((i * 7919) % kNames));
    }
    volatile std::int32_t sink = 0;
    return qvl::bench::SideBySide(
        15,
        [&] {
            for (const std::string& name : names) {
                sink = sink + library.FindBlock("big.qvm", name, true).aux.Value();
            }
        },
        [&] {
            for (const std::string& name : names) {
                sink = sink + ScanDirectory(folder + "big.qvm", name).aux.Value();
            }
        });
}

// A line reader must find every line end and copy every line: the baseline
// does that much with the standard library, without any conversion or section
// handling.
qvl::bench::Comparison CompareBlockReading(const std::string& folder) {
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (int i = 0; bytes < 1024 * 1024; ++i) {
        std::string line = "Level " + std::to_string(i) + ": press L1, R1, Triangle " +
                           std::string(static_cast<std::size_t>(i % 50), '.');
        bytes += line.size() + 2;
        lines.push_back(line);
    }
    qvl::ModuleWriter writer;
    writer.AddTextBlock("big", lines);
    qvl::WriteFileAtomically(folder + "text.qvm", writer.Bytes());
    qvl::ModuleLibrary library({folder, "", ""});
    const qvl::BlockLocation block = library.FindBlock("text.qvm",
                                                       "\xDF"
                                                       "big",
                                                       true);
    const std::size_t blockSize = bytes + 3;

    volatile std::size_t sink = 0;
    const auto readEntryLines = [&] {
        qvl::BlockReader reader = library.OpenBlock("text.qvm", "big");
        do {
            sink = sink + reader.ReadEntryLine('B').size();
        } while (!reader.AtEnd());
    };
    const auto getlines = [&] {
        std::ifstream file(folder + "text.qvm", std::ios::binary);
        file.seekg(qvl::FieldAs<qvl::ByteOffset>(block.offset).Value());
        std::string line;
        std::size_t total = 0;
        while (total < blockSize && std::getline(file, line, '\r')) {
            total += line.size() + 1;
        }
        sink = sink + total;
    };
    return qvl::bench::SideBySide(25, readEntryLines, getlines);
}

}  // namespace

int main() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "qvl-bench-database/").string();
    std::filesystem::create_directories(folder);

    const auto lookups = CompareLookups(folder);
    qvl::bench::Report("FindBlock, 64 lookups in 200,000 names: index vs scan", lookups,
                       "speed-up must be >=", 50);
    std::printf("  speed-up of the index over the scan: %.0fx\n", 1 / lookups.Ratio());

    const auto reading = CompareBlockReading(folder);
    qvl::bench::Report("1 MB block: ReadEntryLine vs std::getline lines", reading,
                       "ratio must be <=", 1.3);

    std::filesystem::remove_all(folder);
    const bool ok = 1 / lookups.Ratio() >= 50 && reading.Ratio() <= 1.3;
    std::printf("%s\n", ok ? "both targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
