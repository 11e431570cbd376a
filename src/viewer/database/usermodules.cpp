/*
 * Finds the user module files in a folder by their folded names, and builds a module name from a
 * game-list suffix.
 */
#include "viewer/database/usermodules.h"

#include <filesystem>
#include <system_error>

#include "common/casefold.h"
#include "common/codepage.h"

namespace qvl {
namespace {

bool IsUserModuleName(const std::string& name) {
    const std::string folded = FoldAZ(name);
    // A length above 8 leaves at least one character between "USER" and ".QVM": "USER1.QVM"
    // qualifies and "USER.QVM" does not.
    return folded.size() > 8 && folded.starts_with("USER") && folded.ends_with(".QVM");
}

}  // namespace

std::vector<UserModule> FindUserModules(const std::string& folder) {
    std::vector<UserModule> modules;
    std::error_code error;
    // Any listing error ends the loop quietly with the modules found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = AnsiFromUtf8(it->path().filename().string());
        if (!IsUserModuleName(name) || !it->is_regular_file(error)) {
            continue;
        }
        // At most four characters follow "USER", so "USER12345.QVM" gives the suffix "1234".
        const std::string stem = name.substr(0, name.size() - 4);
        modules.push_back({name, stem.substr(4, 4)});
    }
    return modules;
}

std::string UserModuleName(const std::string& suffix) {
    return "USER" + suffix + ".QVM";
}

}  // namespace qvl
