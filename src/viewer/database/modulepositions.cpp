/*
 * Converts byte offsets into the positions and record numbers that a module's 32-bit fields store.
 * Each result is checked against the field's range, and each record offset against its record
 * size.
 */
#include "viewer/database/modulepositions.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace qvl {
namespace {

// The value as a 32-bit field holds it.
std::int32_t Field(std::int64_t value) {
    // The check runs on the converted value: an offset of 2147483647 fails as a BytePosition,
    // which adds 1.
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("a module's 32-bit fields cannot hold " + std::to_string(value) +
                                ": its text blocks and entry lists must lie in its first 2 GiB");
    }
    return static_cast<std::int32_t>(value);
}

void CheckBoundary(ByteOffset offset, std::size_t record) {
    // A misaligned record offset raises logic_error, not the length_error of an out-of-range
    // value.
    if (offset.Value() % static_cast<std::int64_t>(record) != 0) {
        throw std::logic_error("record offset " + std::to_string(offset.Value()) +
                               " is not on a record boundary");
    }
}

}  // namespace

BytePosition BytePositionAt(ByteOffset offset) {
    return BytePosition(Field(offset.Value() + 1));
}

EntryListPosition EntryListPositionAt(ByteOffset offset) {
    return EntryListPosition(Field(offset.Value() + 2));
}

DirRecordNumber DirRecordNumberAt(ByteOffset offset) {
    CheckBoundary(offset, kDirRecordSize);
    // Byte 192 starts directory record 7: 192 / 32 + 1.
    return DirRecordNumber(Field(offset.Value() / std::int64_t{kDirRecordSize} + 1));
}

GameRecordIndex GameRecordIndexAt(ByteOffset offset) {
    CheckBoundary(offset, kGameRecordSize);
    // Byte 216 starts game record 3: 216 / 72, counted from 0.
    return GameRecordIndex(Field(offset.Value() / std::int64_t{kGameRecordSize}));
}

DirField ToDirField(ByteOffset offset) {
    return DirField(Field(offset.Value()));
}

}  // namespace qvl
