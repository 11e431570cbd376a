/*
 * Keeps the four categories in one array built on first use, so callers in any file see them
 * constructed. Each accessor indexes the array with its Index value.
 */
#include "common/logcategories.h"

namespace qvl {
namespace {

enum Index { kArchive, kModules, kSettings, kNet };

std::array<LogCategory, 4>& Categories() {
    static std::array<LogCategory, 4> categories = {
        LogCategory("qvl.archive"), LogCategory("qvl.modules"), LogCategory("qvl.settings"),
        LogCategory("qvl.net")};
    return categories;
}

}  // namespace

LogCategory& ArchiveLog() {
    return Categories()[kArchive];
}
LogCategory& ModulesLog() {
    return Categories()[kModules];
}
LogCategory& SettingsLog() {
    return Categories()[kSettings];
}
LogCategory& NetLog() {
    return Categories()[kNet];
}

// The pointers come in the same order as Index.
std::array<LogCategory*, 4> WidgetFreeLogCategories() {
    std::array<LogCategory, 4>& all = Categories();
    return {&all[kArchive], &all[kModules], &all[kSettings], &all[kNet]};
}

}  // namespace qvl
