// The diagnostic log of the viewer: the Qt layers write to their categories
// with qCInfo, the layers below Qt to theirs (common/logcategories.h); Qt's
// rules switch both and Qt's message handler prints both. Everything is off
// until QT_LOGGING_RULES (for instance "qvl.*=true") or --verbose turns it on.
#pragma once

#include <QLoggingCategory>

namespace qvl {

// "qvl.ui": the windows and the program's start.
Q_DECLARE_LOGGING_CATEGORY(lcUi)

// Puts the categories below Qt under Qt's logging rules and sends their lines
// through Qt's message handler; with `verbose`, turns on every category of the
// program. Call once the application object exists; later calls change only
// the verbosity.
void StartLogging(bool verbose);

}  // namespace qvl
