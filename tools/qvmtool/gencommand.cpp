/*
 * Reads the gen command's size and seed options, writes the synthetic database into the given
 * folder, and prints what it wrote.
 */
#include <iostream>

#include "commands.h"
#include "databasegenerator.h"
#include "options.h"

namespace qvl {

int RunGen(const Arguments& args) {
    // Sizes are bounded: systems 1 to 20, games 1 to a million, entries 0 to 255, seed 0 to 2^31.
    const Options options(args, 1, {"systems", "games", "entries", "seed"});
    const GenSize size{static_cast<int>(options.Number("systems", 1, 20, 5)),
                       static_cast<int>(options.Number("games", 1, 1000000, 100)),
                       static_cast<int>(options.Number("entries", 0, 255, 8))};
    GenerateDatabase(options.Positional(0), size,
                     static_cast<unsigned>(options.Number("seed", 0, 1L << 31, 1998)));
    std::cout << "wrote " << size.systems << " systems of " << size.games << " games with "
              << size.entries << " entries each to " << options.Positional(0) << '\n';
    return 0;
}

}  // namespace qvl
