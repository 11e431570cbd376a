/*
 * Joins one outcome's names in folder order; an empty string means no archive had it.
 */
#include "viewer/updates/updateresult.h"

namespace qvl {

std::string UpdateResult::List(UpdateOutcome outcome) const {
    std::string list;
    for (const auto& [what, name] : archives) {
        if (what == outcome) {
            list += (list.empty() ? "" : ", ") + name;
        }
    }
    return list;
}

}  // namespace qvl
