/*
 * An empty variable counts as unset. The first non-empty one alone decides, so LC_ALL=C with
 * LANG=de_DE gives false.
 */
#include "platform/systemlanguage.h"

#include <cstdlib>
#include <string_view>

namespace qvl {

bool IsGermanSystem() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return std::string_view(value).starts_with("de");
        }
    }
    return false;
}

}  // namespace qvl
