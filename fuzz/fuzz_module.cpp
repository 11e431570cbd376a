// Feeds arbitrary bytes to the module reader as a module file: its directory,
// its game index, the entry lists the games point to, and its text blocks.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/fatalerror.h"
#include "common/fileerror.h"
#include "scratchfolder.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/modulelibrary.h"

namespace {

void ReadToEnd(qvl::BlockReader reader) {
    do {
        reader.ReadLine(qvl::CheatLanguage::Both);
    } while (!reader.AtEnd());
}

void Exercise(qvl::ModuleLibrary& library) {
    for (const qvl::DirRecord record : library.Directory("m.qvm")->Records()) {
        if (!record.name.empty() && static_cast<unsigned char>(record.name[0]) == 0xE1) {
            ReadToEnd(library.OpenBlock("m.qvm", record.name.substr(1)));
        }
    }
    library.ReadKeyValue("m.qvm", "IssueE");
    if (!library.FindBlock("m.qvm", "index", false).Found()) {
        return;
    }
    const auto games = library.GameIndex("m.qvm");
    for (const qvl::GameRecord game : *games) {
        qvl::BlockReader reader = library.OpenAt("m.qvm", qvl::ByteOffsetOf(game.position));
        qvl::ReadEntryDescriptions(reader, game.count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = qvl::fuzz::ScratchFolder();
    std::ofstream(folder + "m.qvm", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The fallback block of missing links comes from a module of its own; the
    // input serves as both.
    std::ofstream(folder + "genind.qvm", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    qvl::ModuleLibrary library({folder, "", ""});
    try {
        Exercise(library);
    } catch (const qvl::FileError&) {
    } catch (const qvl::FatalError&) {
    }
    return 0;
}
