/*
 * Reads a module's directory records from the end of its file and answers name lookups over them.
 * The constructor takes the last full 32-byte record as the trailer. It then reads from the record
 * the trailer names through the end of the file and keeps those records in records_. For its first
 * eight lookups, Find scans the records in order. After that it calls BuildIndex once, which fills
 * keys_ and the open-addressing table_ that later lookups probe through Slot and SameKey. Both
 * paths return the first record whose name matches.
 */
#include "viewer/database/moduledirectory.h"

#include <bit>
#include <cstring>
#include <string>

#include "common/casefold.h"
#include "viewer/database/moduleformaterror.h"

namespace qvl {

ModuleDirectory::ModuleDirectory(const ReadOnlyFile& file) {
    // Bytes short of a full record at the end are ignored: a 330-byte file has 10 records, and the
    // trailer starts at byte 288.
    const std::int64_t recordCount = file.Size() / static_cast<std::int64_t>(kDirRecordSize);
    if (recordCount < 1) {
        throw ModuleFormatError("shorter than one directory record", file.Path());
    }
    unsigned char trailer[kDirRecordSize];
    file.ReadExactlyAt((recordCount - 1) * kDirRecordSize, trailer, kDirRecordSize);
    firstRecord_ = FieldAs<DirRecordNumber>(DecodeDirRecord(trailer).offset);
    // The trailer's number is 1-based and may name the trailer itself; 10 records and a first
    // record of 7 give records 7 to 10, four in all.
    if (firstRecord_ < DirRecordNumber(1) || firstRecord_.Value() > recordCount) {
        throw ModuleFormatError("the directory starts at record " +
                                    std::to_string(firstRecord_.Value()) + " of " +
                                    std::to_string(recordCount),
                                file.Path());
    }
    const ByteOffset first = ByteOffsetOf(firstRecord_);
    const auto count = static_cast<std::size_t>(recordCount - firstRecord_.Value() + 1);
    records_ = DirRecords(file, first.Value(), count);
}

void ModuleDirectory::BuildIndex() const {
    const std::size_t count = records_.size();
    keys_ = std::make_unique_for_overwrite<Key[]>(count);
    // Twice the record count, rounded up to a power of two, keeps the table at most half full: 5
    // records give 16 slots. So every probe reaches an empty slot, and a mask can replace a
    // modulo.
    table_.assign(std::bit_ceil(count * 2), 0);
    for (std::size_t i = 0; i < count; ++i) {
        keys_[i] = MakeKey(RawDirName(records_.Raw(i)));
        std::size_t slot = Slot(keys_[i]);
        // Linear probing stops at an empty slot or at an earlier record with the same key.
        while (table_[slot] != 0 && !SameKey(keys_[table_[slot] - 1], keys_[i])) {
            slot = (slot + 1) & (table_.size() - 1);
        }
        if (table_[slot] == 0) {  // a later twin of a name never replaces the first
            table_[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }
}

ModuleDirectory::Key ModuleDirectory::MakeKey(std::string_view name) {
    unsigned char bytes[sizeof(Key)] = {};
    // Callers pass at most 23 bytes, so the length byte and the name fit the 24 bytes of the key.
    // Names of different lengths never share a key.
    bytes[0] = static_cast<unsigned char>(name.size());
    std::memcpy(bytes + 1, name.data(), name.size());
    Key key;
    std::memcpy(key.data(), bytes, sizeof key);
    for (std::uint64_t& word : key) {
        word = FoldAZWord(word);  // the length byte is below 'a' and stays
    }
    return key;
}

std::size_t ModuleDirectory::Slot(const Key& key) const {
    std::uint64_t hash = key[0] * 0x9E3779B97F4A7C15ULL;
    hash ^= std::rotl(key[1] * 0xC2B2AE3D27D4EB4FULL, 21);
    hash ^= std::rotl(key[2] * 0x165667B19E3779F9ULL, 42);
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash) & (table_.size() - 1);
}

std::optional<std::size_t> ModuleDirectory::Scan(std::string_view dosName) const {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (EqualsFoldAZ(RawDirName(records_.Raw(i)), dosName)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<DirRecord> ModuleDirectory::Find(std::string_view dosName) const {
    constexpr int kScansBeforeIndex = 8;
    // Stored names are clamped to 23 bytes, so a longer name can match none, and MakeKey needs the
    // name to fit.
    if (dosName.size() > kMaxDirNameLength) {
        return std::nullopt;
    }
    // lookups_ counts only while no index exists; the ninth lookup builds it.
    if (table_.empty() && ++lookups_ <= kScansBeforeIndex) {
        const auto index = Scan(dosName);
        return index ? std::optional(records_[*index]) : std::nullopt;
    }
    if (table_.empty()) {
        BuildIndex();
    }
    const Key key = MakeKey(dosName);
    for (std::size_t slot = Slot(key); table_[slot] != 0; slot = (slot + 1) & (table_.size() - 1)) {
        if (SameKey(keys_[table_[slot] - 1], key)) {
            return records_[table_[slot] - 1];
        }
    }
    return std::nullopt;
}

}  // namespace qvl
