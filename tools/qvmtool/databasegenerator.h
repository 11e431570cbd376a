#pragma once

#include <string>

namespace qvl {

struct GenSize {
    int systems = 5;
    int games = 100;
    int entries = 8;
};

// Writes systems.qvm, genind.qvm, one module per system ("System 1" in
// sys1.qvm, ...) and two user modules into the folder. The same seed gives
// the same database.
void GenerateDatabase(const std::string& folder, const GenSize& size, unsigned seed);

}  // namespace qvl
