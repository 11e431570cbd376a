#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/readonlyfile.h"
#include "viewer/database/moduleformat.h"
#include "viewer/database/rawrecords.h"

namespace qvl {

using DirRecords = RawRecords<DirRecord, kDirRecordSize, DecodeDirRecord>;

// The directory of a module: the records from the one the trailer names to the
// end of the file, trailer included, read once. The first few lookups scan
// the records; a directory that is looked up more often gets a hash index,
// so that modules read for a key or two cost no more than their scan.
class ModuleDirectory {
  public:
    // Reads and checks the directory; raises ModuleFormatError for a file that
    // is too short or whose trailer points outside the file, IoError when it
    // cannot be read.
    explicit ModuleDirectory(const ReadOnlyFile& file);

    // The first record whose name equals the given code page 850 name, with
    // the letters a to z compared without regard to case.
    std::optional<DirRecord> Find(std::string_view dosName) const;

    // The records in file order, trailer last.
    const DirRecords& Records() const { return records_; }
    // The number of the first directory record, as the trailer holds it.
    DirRecordNumber FirstRecordNumber() const { return firstRecord_; }

  private:
    // A name as it is compared: its length, then its letters folded, then
    // zeros; equal names have equal keys.
    using Key = std::array<std::uint64_t, 3>;

    static Key MakeKey(std::string_view name);
    std::optional<std::size_t> Scan(std::string_view dosName) const;
    void BuildIndex() const;
    static bool SameKey(const Key& a, const Key& b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    }
    std::size_t Slot(const Key& key) const;

    DirRecords records_;
    // Built on demand by lookups, which are logically const.
    mutable int lookups_ = 0;
    mutable std::unique_ptr<Key[]> keys_;
    // Open addressing over the keys: record index + 1, 0 for an empty slot.
    mutable std::vector<std::uint32_t> table_;
    DirRecordNumber firstRecord_;
};

}  // namespace qvl
