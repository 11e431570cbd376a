/*
 * Encodes directory and game records into their fixed little-endian byte layouts and decodes them
 * through the raw field readers. A directory record holds its name in bytes 0 to 23, offset at 24
 * and aux at 28. A game record holds its name in bytes 0 to 63, then position, flags and count at
 * 64, 68 and 70.
 */
#include "viewer/database/moduleformat.h"

#include <algorithm>
#include <cstring>

namespace qvl {
namespace {

void EncodeName(std::string_view name, std::size_t field, unsigned char* bytes) {
    const std::size_t length = std::min(name.size(), field);
    // Zeroing the length byte and the whole field leaves no stale bytes after a short name.
    std::memset(bytes, 0, field + 1);
    bytes[0] = static_cast<unsigned char>(length);
    std::memcpy(bytes + 1, name.data(), length);
}

}  // namespace

void WriteInt32(unsigned char* bytes, std::int32_t value) {
    // The unsigned copy makes the shifts well defined; -2 is written as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

void WriteUInt16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

DirRecord DecodeDirRecord(const unsigned char* bytes) {
    return {std::string(RawDirName(bytes)), DirField(ReadInt32(bytes + 24)),
            DirField(ReadInt32(bytes + 28))};
}

GameRecord DecodeGameRecord(const unsigned char* bytes) {
    return {std::string(RawGameName(bytes)), RawGamePosition(bytes), RawGameFlags(bytes),
            RawGameCount(bytes)};
}

void EncodeDirRecord(const DirRecord& record, unsigned char* bytes) {
    EncodeName(record.name, kMaxDirNameLength, bytes);
    WriteInt32(bytes + 24, record.offset.Value());
    WriteInt32(bytes + 28, record.aux.Value());
}

void EncodeGameRecord(const GameRecord& record, unsigned char* bytes) {
    EncodeName(record.name, kMaxGameNameLength, bytes);
    WriteInt32(bytes + 64, record.position.Value());
    WriteUInt16(bytes + 68, record.flags);
    // A count above 65535 wraps: 70000 is stored as 4464.
    WriteUInt16(bytes + 70, static_cast<std::uint16_t>(record.count.Value()));
}

}  // namespace qvl
