// The binary layout of a module file: 32-byte directory records ending in a
// trailer, and 72-byte game records. All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/database/modulepositions.h"

namespace qvl {

inline constexpr std::size_t kMaxDirNameLength = 23;
inline constexpr std::size_t kMaxGameNameLength = 63;

// Game-record flag bits; bits 0-7 are the news marker.
inline constexpr std::uint16_t kNewsMask = 0x00FF;
inline constexpr std::uint16_t kHasGerman = 0x0100;
inline constexpr std::uint16_t kHasEnglish = 0x0200;

// A directory record. The name is code page 850 bytes; the meaning of offset
// and aux depends on the kind of name.
struct DirRecord {
    std::string name;
    DirField offset;
    DirField aux;
};

// A game of a module's "index". The name is code page 850 bytes as stored.
struct GameRecord {
    std::string name;
    EntryListPosition position;
    std::uint16_t flags = 0;
    EntryCount count;
};

// Little-endian numbers; inline, since game lists read them for every game.
inline std::int32_t ReadInt32(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(value);
}
inline std::uint16_t ReadUInt16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}
void WriteInt32(unsigned char* bytes, std::int32_t value);
void WriteUInt16(unsigned char* bytes, std::uint16_t value);

// A name stored as a length byte and a field of `field` bytes; a length
// beyond the field is clamped to it.
inline std::string_view RawName(const unsigned char* record, std::size_t field) {
    const std::size_t length = record[0] < field ? record[0] : field;
    return {reinterpret_cast<const char*>(record + 1), length};
}
inline std::string_view RawDirName(const unsigned char* record) {
    return RawName(record, kMaxDirNameLength);
}

// Fields of a raw game record, for readers that look at few of them.
inline std::string_view RawGameName(const unsigned char* record) {
    return RawName(record, kMaxGameNameLength);
}
inline EntryListPosition RawGamePosition(const unsigned char* record) {
    return EntryListPosition(ReadInt32(record + 64));
}
inline std::uint16_t RawGameFlags(const unsigned char* record) {
    return ReadUInt16(record + 68);
}
inline EntryCount RawGameCount(const unsigned char* record) {
    return EntryCount(ReadUInt16(record + 70));
}

// Decoding never fails: a length byte beyond the field is clamped to it.
DirRecord DecodeDirRecord(const unsigned char* bytes);
GameRecord DecodeGameRecord(const unsigned char* bytes);
// Encoding truncates names to their field, and an entry count to 16 bits.
void EncodeDirRecord(const DirRecord& record, unsigned char* bytes);
void EncodeGameRecord(const GameRecord& record, unsigned char* bytes);

}  // namespace qvl
