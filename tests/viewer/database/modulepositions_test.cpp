/*
 * Tests the distinct position and count types: static_asserts keep each kind from turning into
 * another without a named conversion. The tests convert each kind to a zero-based ByteOffset and
 * back, and check the refusals for offsets a field cannot hold or that fall inside a record.
 */
#include "viewer/database/modulepositions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace qvl {
namespace {

// Numbers of one kind are never taken for another without a named conversion.
static_assert(!std::is_convertible_v<BytePosition, ByteOffset>);
static_assert(!std::is_constructible_v<ByteOffset, BytePosition>);
static_assert(!std::is_constructible_v<ByteOffset, EntryListPosition>);
static_assert(!std::is_constructible_v<GameRecordIndex, DirField>);
static_assert(!std::is_constructible_v<EntryCount, GameCount>);
static_assert(!std::is_convertible_v<int, EntryListPosition>);
static_assert(!std::is_convertible_v<DirField, int>);

// BytePosition and DirRecordNumber count from 1 and EntryListPosition from 2. Record 101 starts at
// 100 × 32 = 3200, and game record 2 starts at 144. A game line number is one less than its list
// position.
TEST(ModulePositionsTest, EachKindCountsFromItsOwnOrigin) {
    EXPECT_EQ(ByteOffsetOf(BytePosition(1)), ByteOffset(0));
    EXPECT_EQ(ByteOffsetOf(EntryListPosition(2)), ByteOffset(0));
    EXPECT_EQ(ByteOffsetOf(DirRecordNumber(1)), ByteOffset(0));
    EXPECT_EQ(ByteOffsetOf(DirRecordNumber(101)), ByteOffset(3200));
    EXPECT_EQ(ByteOffsetOf(GameRecordIndex(2)), ByteOffset(144));
    EXPECT_EQ(GameLineNumber(EntryListPosition(0x1235)), 0x1234u);
    EXPECT_EQ(ByteOffsetOf(EntryListPositionOfLine(0x1234)), ByteOffset(0x1233));
}

TEST(ModulePositionsTest, WritingConvertsBackAndRefusesWhatFieldsCannotHold) {
    for (const std::int64_t offset : {0L, 144L, 3200L, 0x7FFFFFF0L}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ByteOffsetOf(BytePositionAt(ByteOffset(offset))), ByteOffset(offset));
        EXPECT_EQ(ByteOffsetOf(EntryListPositionAt(ByteOffset(offset))), ByteOffset(offset));
    }
    EXPECT_EQ(DirRecordNumberAt(ByteOffset(3200)), DirRecordNumber(101));
    EXPECT_EQ(GameRecordIndexAt(ByteOffset(144)), GameRecordIndex(2));
    // Adding 2 to 0x7FFFFFFE would give 0x80000000, past a 32-bit field, while 0x7FFFFFF0 still
    // fits.
    EXPECT_THROW(EntryListPositionAt(ByteOffset(0x7FFFFFFE)), std::length_error);
    EXPECT_THROW(ToDirField(ByteOffset(0x80000000L)), std::length_error);
    // Byte 100 does not start a game record and byte 33 is not a multiple of 32, so both
    // conversions throw.
    EXPECT_THROW(GameRecordIndexAt(ByteOffset(100)), std::logic_error);
    EXPECT_THROW(DirRecordNumberAt(ByteOffset(33)), std::logic_error);
}

}  // namespace
}  // namespace qvl
