#pragma once

#include <string>
#include <vector>

namespace qvl {

// A module of games that users made: "USER" + one to four characters + ".QVM".
struct UserModule {
    std::string fileName;  // as spelt on disk, Windows-1252
    std::string suffix;    // characters 5 to 8 of the name without its extension
};

// The user modules in a folder, found without regard to case, in the order
// of the folder's listing. Only ordinary files count.
std::vector<UserModule> FindUserModules(const std::string& folder);

// The module a user game's entry lists are in, from its game-list suffix.
std::string UserModuleName(const std::string& suffix);

}  // namespace qvl
