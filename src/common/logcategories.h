// The log categories of the layers below Qt, one per subject.
#pragma once

#include <array>

#include "common/logcategory.h"

namespace qvl {

// "qvl.archive": operations of the archive component, their start and result.
LogCategory& ArchiveLog();
// "qvl.modules": module lookups, which file a block was looked up in.
LogCategory& ModulesLog();
// "qvl.settings": writes of the settings files.
LogCategory& SettingsLog();
// "qvl.net": file transfers.
LogCategory& NetLog();

// Every category above, for the program to switch and connect.
std::array<LogCategory*, 4> WidgetFreeLogCategories();

}  // namespace qvl
