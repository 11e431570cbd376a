// Our own reading of RAR 4 and RAR 5 block headers. libarchive unpacks the data
// but neither checks the CRC of stored entries nor tells a cut-off archive from
// a complete one, so the component walks the headers itself first: it learns
// every entry's stored name, flags, sizes, CRC32, time and attributes, and
// whether the archive really ends with its end block.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvl {

enum class RarFormat { Rar4, Rar5 };

// What an entry would become on disk.
enum class RarEntryKind { File, Folder, Link, Device };

// Flag bits of an entry as the component reports them, the same for both
// formats.
inline constexpr std::uint32_t kRarContinuedFromPrevious = 0x01;
inline constexpr std::uint32_t kRarContinuedInNext = 0x02;
inline constexpr std::uint32_t kRarEncrypted = 0x04;
inline constexpr std::uint32_t kRarSolid = 0x10;
inline constexpr std::uint32_t kRarDirectory = 0x20;

// DOS-style attribute bits, which both formats are reported with.
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;

struct RarEntryHeader {
    // The bytes as stored, with the separators as stored; RAR 4 names in the
    // compressed Unicode form are decoded to UTF-8.
    std::string name;
    std::uint32_t flags = 0;
    RarEntryKind kind = RarEntryKind::File;
    std::uint64_t packedSize = 0;
    std::uint64_t unpackedSize = 0;
    std::optional<std::uint32_t> crc;  // RAR 5 entries may carry another hash instead
    std::uint32_t dosTime = 0;
    std::uint32_t attributes = 0;  // DOS-style, whatever system stored the entry
    std::uint8_t hostOs = 0;
    std::uint8_t method = 0;  // 0 = stored, in both formats
    std::int64_t dataOffset = 0;
    bool dataTruncated = false;  // the file ends inside the entry's data
};

// How the walk ended.
enum class RarWalkEnd {
    EndBlock,          // the end-of-archive block: the archive is whole
    NoEndBlock,        // the file ends cleanly after an entry, without an end block
    Truncated,         // the file ends inside a header or inside an entry's data
    Damaged,           // a header whose CRC or fields are wrong
    EncryptedHeaders,  // the headers themselves are encrypted; nothing can be listed
};

// The longest archive comment taken; the rest of a longer one is cut off.
inline constexpr std::size_t kMaxRarComment = 65535;

struct RarArchiveLayout {
    std::vector<RarEntryHeader> entries;
    RarWalkEnd end = RarWalkEnd::EndBlock;
    // The archive comment when it is stored uncompressed.
    std::optional<std::string> comment;
};

// Reads up to count bytes at offset and returns how many it read.
using ReadAtFunction =
    std::function<std::size_t(std::int64_t offset, void* buffer, std::size_t count)>;

// Walks the archive of size bytes; nothing when it does not start with a RAR 4
// or RAR 5 signature. Never reads outside [0, size).
std::optional<RarArchiveLayout> WalkRarHeaders(const ReadAtFunction& readAt, std::int64_t size);

}  // namespace qvl
