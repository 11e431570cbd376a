#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qvl {

enum class UpdateOutcome { Installed, UpToDate, ExtractionFailed, TestFailed };

// What one installation did with each update archive of the folder, in the
// order the folder listed them; names are upper-cased.
struct UpdateResult {
    // A folder was chosen and searched; nothing is reported otherwise.
    bool searched = false;
    std::vector<std::pair<UpdateOutcome, std::string>> archives;

    // The names with this outcome, separated by ", ".
    std::string List(UpdateOutcome outcome) const;
    bool Any(UpdateOutcome outcome) const { return !List(outcome).empty(); }
    bool AnyFailed() const {
        return Any(UpdateOutcome::ExtractionFailed) || Any(UpdateOutcome::TestFailed);
    }
};

}  // namespace qvl
