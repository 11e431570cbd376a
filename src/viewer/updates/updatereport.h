#pragma once

#include <string>

#include "viewer/database/language.h"
#include "viewer/updates/updateresult.h"

namespace qvl {

// The closing message of an installation: whether it ended with errors, the
// archives by outcome, and that the viewer closes when anything was installed.
std::string UpdateReport(const Language& language, const UpdateResult& result);

}  // namespace qvl
