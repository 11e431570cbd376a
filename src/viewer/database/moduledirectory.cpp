#include "viewer/database/moduledirectory.h"

#include <vector>

#include "common/casefold.h"
#include "common/ioerror.h"

namespace qvl {

ModuleDirectory::ModuleDirectory(const ReadOnlyFile& file) {
    const std::int64_t recordCount = file.Size() / static_cast<std::int64_t>(kDirRecordSize);
    if (recordCount < 1) {
        throw IoError("Not a module (shorter than one directory record): " + file.Path());
    }
    unsigned char trailer[kDirRecordSize];
    file.ReadExactlyAt((recordCount - 1) * kDirRecordSize, trailer, kDirRecordSize);
    firstRecord_ = DecodeDirRecord(trailer).offset;
    if (firstRecord_ < 1 || firstRecord_ > recordCount) {
        throw IoError("Damaged module directory (trailer points to record " +
                      std::to_string(firstRecord_) + " of " + std::to_string(recordCount) +
                      "): " + file.Path());
    }
    const std::int64_t first = firstRecord_ - 1;
    const auto count = static_cast<std::size_t>(recordCount - first);
    std::vector<unsigned char> bytes(count * kDirRecordSize);
    file.ReadExactlyAt(first * kDirRecordSize, bytes.data(), bytes.size());

    records_.reserve(count);
    byFoldedName_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        records_.push_back(DecodeDirRecord(bytes.data() + i * kDirRecordSize));
        byFoldedName_.emplace(FoldAZ(records_.back().name), i);  // the first one wins
    }
}

std::optional<DirRecord> ModuleDirectory::Find(std::string_view dosName) const {
    if (dosName.size() > kMaxDirNameLength) {
        return std::nullopt;
    }
    const auto it = byFoldedName_.find(FoldAZ(dosName));
    if (it == byFoldedName_.end()) {
        return std::nullopt;
    }
    return records_[it->second];
}

}  // namespace qvl
