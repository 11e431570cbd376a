// Positions and counts in a module file. The format counts in several ways -
// 0-based byte offsets, 1-based byte positions, a game's entry-list position
// two beyond its offset, 1-based numbers of 32-byte records, indexes of
// 72-byte records - and a number of one kind taken for another reads the
// wrong bytes without any error. So each kind is a type of its own, they do
// not mix, and every conversion between them is made here.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace qvl {

inline constexpr std::size_t kDirRecordSize = 32;
inline constexpr std::size_t kGameRecordSize = 72;

// A number of one kind; it converts to and from its plain value only when
// asked by name.
template <typename Kind, typename Number>
class ModuleNumber {
  public:
    constexpr ModuleNumber() = default;
    explicit constexpr ModuleNumber(Number value) : value_(value) {}
    constexpr Number Value() const { return value_; }
    friend constexpr auto operator<=>(const ModuleNumber&, const ModuleNumber&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ModuleNumber& number) {
        return out << number.value_;
    }

  private:
    Number value_ = 0;
};

// 0-based offset of a byte in the file: where reading starts.
using ByteOffset = ModuleNumber<struct ByteOffsetKind, std::int64_t>;
// 1-based position of a byte (the "subindex" record says where its first line starts so).
using BytePosition = ModuleNumber<struct BytePositionKind, std::int32_t>;
// A game record's position field: its entry list starts two bytes before.
using EntryListPosition = ModuleNumber<struct EntryListPositionKind, std::int32_t>;
// 1-based number of a 32-byte record (the trailer names the directory's first so).
using DirRecordNumber = ModuleNumber<struct DirRecordNumberKind, std::int32_t>;
// 0-based index of a 72-byte record (the "index" record says where the games start so).
using GameRecordIndex = ModuleNumber<struct GameRecordIndexKind, std::int32_t>;
// Numbers of game records and of entry descriptions.
using GameCount = ModuleNumber<struct GameCountKind, std::int32_t>;
using EntryCount = ModuleNumber<struct EntryCountKind, std::int32_t>;
// A directory record's offset or aux field as stored; what it holds depends
// on the record's name, so it is read through one of the As... functions.
using DirField = ModuleNumber<struct DirFieldKind, std::int32_t>;

constexpr ByteOffset ByteOffsetOf(BytePosition position) {
    return ByteOffset(std::int64_t{position.Value()} - 1);
}
constexpr ByteOffset ByteOffsetOf(EntryListPosition position) {
    return ByteOffset(std::int64_t{position.Value()} - 2);
}
constexpr ByteOffset ByteOffsetOf(DirRecordNumber number) {
    return ByteOffset((std::int64_t{number.Value()} - 1) * std::int64_t{kDirRecordSize});
}
constexpr ByteOffset ByteOffsetOf(GameRecordIndex index) {
    return ByteOffset(std::int64_t{index.Value()} * std::int64_t{kGameRecordSize});
}

// The same places the other way round, for writing modules; an offset beyond
// what the 32-bit fields hold raises std::length_error. Record offsets must
// lie on their record boundary.
BytePosition BytePositionAt(ByteOffset offset);
EntryListPosition EntryListPositionAt(ByteOffset offset);
DirRecordNumber DirRecordNumberAt(ByteOffset offset);
GameRecordIndex GameRecordIndexAt(ByteOffset offset);

// A game-list line carries a game's entry-list position less one, in hex.
constexpr std::uint32_t GameLineNumber(EntryListPosition position) {
    return static_cast<std::uint32_t>(position.Value()) - 1;
}
constexpr EntryListPosition EntryListPositionOfLine(std::uint32_t number) {
    return EntryListPosition(static_cast<std::int32_t>(number + 1));
}

// What a directory record's fields hold depends on its name; a field is read
// as the kind the name gives it:
//
//   name                       offset            aux
//   "ß" + link, "[" + key + "]"  ByteOffset        -
//   "ß" + link of an archived  kBlockInArchive   the archive entry's decimal
//   block                                        name, a plain number
//   "subindex"                 BytePosition      EntryCount
//   "index"                    GameRecordIndex   GameCount
//   the trailer                DirRecordNumber   -
inline constexpr DirField kNotFound{-1};        // offset of a name that is not there
inline constexpr DirField kBlockInArchive{-2};  // offset of a block held in the module's archive

template <typename Kind>
constexpr Kind FieldAs(DirField field) {
    return Kind(field.Value());
}

DirField ToDirField(ByteOffset offset);
template <typename Kind>
constexpr DirField ToDirField(ModuleNumber<Kind, std::int32_t> number) {
    return DirField(number.Value());
}

}  // namespace qvl
