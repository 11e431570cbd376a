// Runs one archive operation the way the viewer does (all events assigned),
// so that bench/rar_vs_bsdtar.sh can time it beside bsdtar on the same archive.
#include <cstring>
#include <iostream>

#include "rar/trar.h"

int main(int argc, char** argv) {
    const bool extract = argc == 4 && std::strcmp(argv[1], "extract") == 0;
    const bool list = argc == 3 && std::strcmp(argv[1], "list") == 0;
    if (!extract && !list) {
        std::cerr << "usage: bench_rar extract ARCHIVE DEST | bench_rar list ARCHIVE\n";
        return 2;
    }
    qvl::TRAR rar;
    rar.ArchiveName = argv[2];
    bool failed = false;
    long entries = 0;
    rar.OnError = [&](qvl::TRAR&, int code) {
        failed = true;
        std::cerr << "error " << code << ": " << qvl::TRAR::ErrorText(code) << '\n';
    };
    rar.OnListFile = [&](qvl::TRAR&, const qvl::RARHeaderData&) { ++entries; };
    rar.OnExtracting = [&](qvl::TRAR&, const qvl::RARHeaderData&) { ++entries; };
    rar.OnProcessData = [](qvl::TRAR&, const unsigned char*, int, int) { return 1; };
    if (extract) {
        rar.TargetDir = argv[3];
        rar.Extract();
    } else {
        rar.List();
    }
    return failed || entries == 0 ? 1 : 0;
}
