#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/readonlyfile.h"
#include "viewer/database/moduleformat.h"

namespace qvl {

// The directory of a module: the records from the one the trailer names to the
// end of the file, trailer included, read once and indexed for lookups.
class ModuleDirectory {
  public:
    // Reads and checks the directory; raises IoError for a file that is too
    // short or whose trailer points outside the file.
    explicit ModuleDirectory(const ReadOnlyFile& file);

    // The first record whose name equals the given code page 850 name, with
    // the letters a to z compared without regard to case.
    std::optional<DirRecord> Find(std::string_view dosName) const;

    // The records in file order, trailer last.
    const std::vector<DirRecord>& Records() const { return records_; }
    // 1-based number of the first directory record, as the trailer holds it.
    std::int32_t FirstRecordNumber() const { return firstRecord_; }

  private:
    std::vector<DirRecord> records_;
    std::unordered_map<std::string, std::size_t> byFoldedName_;
    std::int32_t firstRecord_ = 0;
};

}  // namespace qvl
