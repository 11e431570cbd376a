#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvl {

// One row of the component list: the files of a group are names in the
// source folder's top level, or "@" and the name of an archive there whose
// members all go in.
struct ComponentGroup {
    std::string name;
    std::vector<std::string> entries;
    std::int64_t bytes = 0;
    bool checked = true;
};

}  // namespace qvl
