// qvmtool: builds and inspects module files.
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "commands.h"

namespace {

// Goes to standard output for --help and to standard error for a missing or unknown command. It
// should be kept in step with the commands map in main.
void PrintUsage(std::ostream& out) {
    out << "usage: qvmtool COMMAND ...\n"
           "  --help                       this text\n"
           "  build SOURCE -o OUT.QVM      make a module from a source file\n"
           "  dump MODULE                  directory, keys, games and entries\n"
           "  find MODULE NAME             OFFSET AUX of a directory name, or -1 0\n"
           "  block MODULE LINK [--cheatlng english|german|both | --mark E|G|B|M]\n"
           "                               the visible lines of a text block\n"
           "  games MODULE                 the game records of the module's index\n"
           "  systems DBDIR [CATALOGUE OPTIONS]\n"
           "                               the systems: name, tab, showsys, updsys\n"
           "  gamelist DBDIR SYSTEM [--filter TEXT|!NEW|!USR] [CATALOGUE OPTIONS]\n"
           "                               the game-list lines in the list's order\n"
           "  entries DBDIR SYSTEM GAME [--discredz] [CATALOGUE OPTIONS]\n"
           "                               the entry rows of a game, then its tabs\n"
           "  gen OUTDIR [--systems N] [--games N] [--entries N] [--seed N]\n"
           "                               a synthetic database for benchmarks\n"
           "  rar create OUT [--rar5] [--base DIR] [--comment TEXT] FILES...\n"
           "                               a stored RAR 4 (or RAR 5) archive\n"
           "  rar list|test ARCHIVE        the entries, or the result of testing them\n"
           "  rar extract ARCHIVE DEST [--flat|--newer] [NAMES...]\n"
           "                               extract below DEST\n"
           "  topics DBDIR MODULE [--cheatlng english|german|both]\n"
           "                               caption and link per topic\n"
           "  topic DBDIR MODULE LINK [--cheatlng english|german|both]\n"
           "                               a topic's text as the viewer shows it\n"
           "  patches DBDIR [--cheatlng english|german|both]\n"
           "                               status text, then name, file, size, date\n"
           "  stats DBDIR SYSTEM [--altmoddir DIR] [CATALOGUE OPTIONS]\n"
           "                               module statistics rows of the system\n"
           "  export DBDIR SYSTEM --cheatlng english|german [--onlynew] [--nonewimg]\n"
           "         [--nozip] [--discredz] [--site] [--out DIR]\n"
           "                               the HTML export of the system (default\n"
           "                               DIR: DBDIR/EXPORTHTML/), its log lines;\n"
           "                               --site adds pages for any browser\n"
           "  install-updates PROGDIR FOLDER\n"
           "                               install the module updates of FOLDER\n"
           "  clear-update-log             forget the installed updates\n"
           "  catalogue PROGDIR --server-url URL\n"
           "                               the servers and wanted components on offer\n"
           "  update PROGDIR --server-url URL [--server NAME] [--to FOLDER]\n"
           "                               download the wanted components and install them\n"
           "  CATALOGUE OPTIONS: --cheatlng english|german|both, --hide SYSTEM,\n"
           "                     --no-update SYSTEM, --startsys SYSTEM\n";
}

}  // namespace

// Dispatches on the first argument. The exit status is the command's own, 0 for --help, 2 for a
// missing or unknown command or a UsageError, and 1 for any other std::exception.
int main(int argc, char** argv) {
    using Command = int (*)(const qvl::Arguments&);
    // Lookup is by exact, case-sensitive command name.
    const std::map<std::string, Command> commands = {
        {"build", qvl::RunBuild},
        {"dump", qvl::RunDump},
        {"find", qvl::RunFind},
        {"block", qvl::RunBlock},
        {"games", qvl::RunGames},
        {"systems", qvl::RunSystems},
        {"gamelist", qvl::RunGameList},
        {"entries", qvl::RunEntries},
        {"gen", qvl::RunGen},
        {"rar", qvl::RunRar},
        {"topics", qvl::RunTopics},
        {"topic", qvl::RunTopic},
        {"patches", qvl::RunPatches},
        {"stats", qvl::RunStats},
        {"export", qvl::RunExport},
        {"install-updates", qvl::RunInstallUpdates},
        {"clear-update-log", qvl::RunClearUpdateLog},
        {"catalogue", qvl::RunCatalogue},
        {"update", qvl::RunUpdate},
    };
    // --help counts only as the sole argument. "qvmtool --help dump" falls through to the
    // unknown-command branch, since "--help" is not in the map.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        PrintUsage(std::cout);
        return 0;
    }
    // argc < 2 is tested first, so argv[1] exists whenever contains is reached.
    if (argc < 2 || !commands.contains(argv[1])) {
        PrintUsage(std::cerr);
        return 2;
    }
    // Both the program name and the command name are dropped, so args[0] is the first argument
    // after the command.
    const qvl::Arguments args(argv + 2, argv + argc);
    try {
        // at cannot fail here, because contains has just found the name.
        return commands.at(argv[1])(args);
    } catch (const qvl::UsageError& error) {
        std::cerr << "usage: qvmtool " << argv[1] << ' ' << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        // Damaged input, a failing file system, a module too large: each
        // says what went wrong, and scripts see the status.
        std::cerr << "qvmtool: " << error.what() << '\n';
        // Status 1 keeps runtime failures apart from the usage status 2.
        return 1;
    }
}
