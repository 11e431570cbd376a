/*
 * Looks up a desktop calculator by walking a PATH-style list for each known program name in turn
 * and returns the first executable full file name it finds. Only absolute entries of the list are
 * searched.
 */
#include "platform/externaltools.h"

#include <unistd.h>

#include <array>

namespace qvl {
namespace {

// Names are tried in this order, and every folder of the path is searched for one name before the
// next name is tried.
constexpr std::array<std::string_view, 5> kCalculators = {"gnome-calculator", "kcalc", "galculator",
                                                          "qalculate-gtk", "xcalc"};

std::string FindProgram(std::string_view program, std::string_view path) {
    while (!path.empty()) {
        const std::size_t end = path.find(':');
        const std::string_view folder = path.substr(0, end);
        // The last entry has no colon after it, so the rest of the path becomes empty and the loop
        // ends after that entry.
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        if (folder.empty() || folder.front() != '/') {
            continue;  // a relative entry would run whatever lies in the current folder
        }
        const std::string file = std::string(folder) + "/" + std::string(program);
        if (::access(file.c_str(), X_OK) == 0) {
            return file;
        }
    }
    return {};
}

}  // namespace

std::string FindCalculator(std::string_view path) {
    for (const std::string_view program : kCalculators) {
        if (std::string file = FindProgram(program, path); !file.empty()) {
            return file;
        }
    }
    return {};
}

}  // namespace qvl
