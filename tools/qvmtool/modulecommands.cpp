/*
 * Implements the qvmtool commands that read an existing module: dump, find, block and games. Each
 * command checks its arguments, and OpenModule then builds a ModuleLibrary around the module's
 * folder and turns the file name into Windows-1252. The command queries the library by that name
 * and prints tab-separated UTF-8 lines, converting stored names through DosText or Text. RunBlock
 * also attaches a RAR block source, which unpacks archived blocks into a PrivateFolder that lives
 * only as long as the command.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "commands.h"
#include "common/casefold.h"
#include "common/codepage.h"
#include "common/ioerror.h"
#include "options.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/modulelibrary.h"
#include "viewer/database/rarblocksource.h"

namespace qvl {
namespace {

// A library whose program directory is the module's own folder, so that
// "genind.qvm" beside it serves the missing links.
struct OpenedModule {
    ModuleLibrary library;
    std::string name;  // Windows-1252, as the library wants it
};

// The library's search list is the module's folder, then its "modules/" subfolder, then an empty
// entry. For "data/x.qvm" the folder is "data/" and the name "x.qvm". A bare "x.qvm" has no parent
// path, so its folder is "./".
OpenedModule OpenModule(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() + "/" : "./";
    return {ModuleLibrary({folder, folder + "modules/", ""}),
            AnsiFromUtf8(file.filename().string())};
}

std::string Text(std::string_view ansi) {
    return Utf8FromAnsi(ansi);
}
// Directory and game names are stored in code page 850, so they pass through Windows-1252 on the
// way to UTF-8.
std::string DosText(std::string_view dos) {
    return Utf8FromAnsi(DosToAnsi(dos));
}

std::string Hex4(unsigned value) {
    char buffer[8];
    // Masking to 16 bits keeps the output at exactly four digits, so 0x1A2B3 prints "A2B3". The
    // buffer holds those four digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

// Reads count entry descriptions starting at offset in module, and prints each as one "entry" line
// tagged with label. Descriptions are not printed.
void PrintEntries(ModuleLibrary& library, const std::string& module, ByteOffset offset,
                  EntryCount count, const std::string& label) {
    BlockReader reader = library.OpenAt(module, offset);
    for (const EntryDescription& e : ReadEntryDescriptions(reader, count)) {
        std::cout << "entry\t" << label << '\t' << Text(e.module) << '\t' << Text(e.link) << '\t'
                  << Text(e.germanLabel) << '\t' << Text(e.englishLabel) << '\t' << e.type << '\t'
                  << e.mark << '\t' << Text(e.language) << '\n';
    }
}

// A folder of our own under the system's temporary folder, removed with
// everything in it when the owner goes.
class PrivateFolder {
  public:
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern must be a writable buffer. On
    // success it holds the name of the created folder.
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvmtool-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw IoError("Cannot create a temporary folder in " + pattern);
        }
        path_ = pattern;
    }
    // Removal errors are swallowed, so the destructor never throws, not even while a failed
    // command unwinds.
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that exactly one owner removes the folder.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

// Prints a header line, then every directory record, then the value of each record whose name is a
// bracketed key. If the module has an "index", it then prints each game followed by its entries.
int RunDump(const Arguments& args) {
    if (args.size() != 1) {
        throw UsageError("dump MODULE");
    }
    auto [library, module] = OpenModule(args[0]);
    const auto directory = library.Directory(module);
    std::cout << "module\t" << args[0] << "\tdirectory at record " << directory->FirstRecordNumber()
              << '\t' << directory->Records().size() << " records\n";
    for (const DirRecord& record : directory->Records()) {
        std::cout << "dir\t" << DosText(record.name) << '\t' << record.offset << '\t' << record.aux
                  << '\n';
    }
    for (const DirRecord& record : directory->Records()) {
        const std::string name = DosToAnsi(record.name);
        // Only names of at least three characters wrapped in brackets count as keys, so "[x]"
        // reads key "x" and "[]" is skipped.
        if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
            std::cout << "key\t" << Text(name) << '\t'
                      << Text(library.ReadKeyValue(module, name.substr(1, name.size() - 2)))
                      << '\n';
        }
    }
    // A module without an "index" has no games, so dump stops here instead of asking for
    // GameIndex.
    if (!library.FindBlock(module, "index", false).Found()) {
        return 0;
    }
    const auto games = library.GameIndex(module);
    for (const GameRecord& game : *games) {
        std::cout << "game\t" << DosText(game.name) << '\t' << Hex4(game.flags) << '\t'
                  << game.position << '\t' << game.count << '\n';
        // The game's stored position is turned into a byte offset for OpenAt, and the game name
        // labels each entry line.
        PrintEntries(library, module, ByteOffsetOf(game.position), game.count, DosText(game.name));
    }
    return 0;
}

// Prints the offset that FindBlock returns, then the aux field if the block was found and 0
// otherwise. The name is converted to Windows-1252 before the lookup.
int RunFind(const Arguments& args) {
    if (args.size() != 2) {
        throw UsageError("find MODULE NAME");
    }
    auto [library, module] = OpenModule(args[0]);
    const BlockLocation location = library.FindBlock(module, AnsiFromUtf8(args[1]), false);
    std::cout << location.offset << ' ' << (location.Found() ? location.aux : DirField(0)) << '\n';
    return 0;
}

int RunBlock(const Arguments& args) {
    // Two positionals are required, the module and the block name, plus the optional --cheatlng
    // and --mark.
    const Options options(args, 2, {"cheatlng", "mark"});
    const std::string mark = FoldAZ(options.Value("mark").value_or(""));
    // --mark must be a single character among E, G, B and M after FoldAZ. An empty mark means
    // lines are read with the cheat language instead.
    if (options.Value("mark") &&
        (mark.size() != 1 || std::string_view("EGBM").find(mark[0]) == std::string_view::npos)) {
        throw UsageError("--mark takes E, G, B or M");
    }
    if (!mark.empty() && options.Value("cheatlng")) {
        throw UsageError("give --cheatlng or --mark, not both");
    }
    const CheatLanguage language = options.CheatLng();
    auto [library, module] = OpenModule(options.Positional(0));
    // The section state is set before the block is opened.
    library.SectionState() = Section::AllLanguages;
    // Blocks kept in the module's archive are unpacked into a private folder.
    const PrivateFolder unpacked;
    TRAR rar;
    // Archive errors are reported on stderr with their text; this handler does not throw.
    rar.OnError = [](TRAR&, int code) {
        std::cerr << "qvmtool: " << TRAR::ErrorText(code) << '\n';
    };
    library.SetArchiveBlockSource(
        MakeRarBlockSource(rar, [&unpacked] { return unpacked.Path(); }, {}));
    BlockReader reader = library.OpenBlock(module, AnsiFromUtf8(options.Positional(1)));
    // The do-while reads one line before checking AtEnd. A mark switches reading to ReadEntryLine,
    // and only lines the reader marks visible are printed.
    do {
        const std::string& line =
            mark.empty() ? reader.ReadLine(language) : reader.ReadEntryLine(mark[0]);
        if (reader.Visible()) {
            std::cout << Text(line) << '\n';
        }
    } while (!reader.AtEnd());
    return 0;
}

// Lists each game's name, its flags as four hex digits, its entry list position and its entry
// count, without the entries themselves.
int RunGames(const Arguments& args) {
    if (args.size() != 1) {
        throw UsageError("games MODULE");
    }
    auto [library, module] = OpenModule(args[0]);
    const auto games = library.GameIndex(module);
    for (const GameRecord& game : *games) {
        std::cout << DosText(game.name) << '\t' << Hex4(game.flags) << '\t' << game.position << '\t'
                  << game.count << '\n';
    }
    return 0;
}

}  // namespace qvl
