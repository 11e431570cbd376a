/*
 * Scans a RAR 4 or RAR 5 archive header by header, without unpacking, into a RarArchiveLayout of
 * entries, an optional comment and the reason the scan stopped. WalkRarHeaders picks the format
 * from the signature and starts the matching walker just after it. Walk calls the format's Block
 * until it returns -1. Each Block reads one header through Source, checks its CRC, parses it with
 * Fields, and then either stops through Finish or returns the offset after the block's data. Take
 * and AfterData are shared by both formats.
 */
#include "rar/rarheaderwalker.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "common/dosdatetime.h"
#include "rar/crc32.h"
#include "rar/rarunicodename.h"

namespace qvl {
namespace {

// The explicit lengths are needed because both signatures contain zero bytes, where a plain
// literal would end early.
constexpr std::string_view kRar4Signature("Rar!\x1A\x07\x00", 7);
constexpr std::string_view kRar5Signature("Rar!\x1A\x07\x01\x00", 8);

// RAR 5 allows headers of up to 2 MiB; anything larger is damage, and the
// limit keeps a damaged size from asking for gigabytes.
constexpr std::uint64_t kMaxRar5Header = 2 * 1024 * 1024;

// Only entries from these host codes have their attributes read as a Unix mode.
constexpr std::uint8_t kHostUnix4 = 3;
constexpr std::uint8_t kHostUnix5 = 1;

// Reads fields from one header held in memory; any read past its end clears
// ok and yields zeros, so a parser checks ok once at the end.
class Fields {
  public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t Position() const { return at_; }
    std::size_t Remaining() const { return bytes_.size() - at_; }
    void Seek(std::size_t at) {
        // A seek past the end fails the reader and leaves it at the end, so every later read also
        // fails.
        ok_ = ok_ && at <= bytes_.size();
        at_ = ok_ ? at : bytes_.size();
    }

    // Builds the value little-endian whatever the machine's order. With width 2, the bytes 0x34
    // 0x12 give 0x1234.
    std::uint64_t Little(std::size_t width) {
        if (!Have(width)) {
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        }
        at_ += width;
        return value;
    }

    // RAR 5's variable-length integer: seven bits a byte, low bits first.
    std::uint64_t Vint() {
        std::uint64_t value = 0;
        // At most ten bytes are read. At shift 63 only the lowest bit still fits, so a tenth byte
        // with any of bits 1 to 6 set fails, as does a tenth byte that asks to continue. Example:
        // 0x85 0x01 gives 5 | 1 << 7 = 133.
        for (int shift = 0; shift < 70; shift += 7) {
            if (!Have(1)) {
                return 0;
            }
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            if (shift == 63 && (byte & 0x7E) != 0) {
                break;  // would not fit 64 bits
            }
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        ok_ = false;
        return 0;
    }

    std::string_view Bytes(std::uint64_t count) {
        if (!Have(count)) {
            return {};
        }
        const std::string_view out = bytes_.substr(at_, static_cast<std::size_t>(count));
        at_ += static_cast<std::size_t>(count);
        return out;
    }

  private:
    bool Have(std::uint64_t count) {
        // Comparing count with the remaining size, instead of adding it to at_, keeps a huge count
        // from wrapping around.
        ok_ = ok_ && count <= bytes_.size() - at_;
        return ok_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Reads from the archive, treating a short read as the end of the file.
class Source {
  public:
    Source(const ReadAtFunction& readAt, std::int64_t size) : readAt_(readAt), size_(size) {}

    std::int64_t Size() const { return size_; }

    bool Read(std::int64_t offset, std::uint64_t count, std::string& out) const {
        // The range is checked against size_ before any read, so size_ - offset is never negative
        // and no read asks for bytes past size_.
        if (offset < 0 || offset > size_ || count > static_cast<std::uint64_t>(size_ - offset)) {
            return false;
        }
        out.resize(static_cast<std::size_t>(count));
        return readAt_(offset, out.data(), out.size()) == out.size();
    }

  private:
    // Only a reference is held, so the function must outlive the Source, as it does within
    // WalkRarHeaders.
    const ReadAtFunction& readAt_;
    std::int64_t size_;
};

RarEntryKind KindFromUnixMode(std::uint32_t mode) {
    // A mode with no type bits counts as a plain file. Sockets, pipes and devices all become
    // Device.
    switch (mode & S_IFMT) {
        case S_IFDIR:
            return RarEntryKind::Folder;
        case S_IFLNK:
            return RarEntryKind::Link;
        case S_IFREG:
        case 0:
            return RarEntryKind::File;
        default:
            return RarEntryKind::Device;
    }
}

std::uint32_t AttributesFromUnixMode(std::uint32_t mode) {
    const bool folder = (mode & S_IFMT) == S_IFDIR;
    // Only the owner's write bit is read. A file with mode 0444 gives archive plus read-only, and
    // a folder with 0755 gives directory alone.
    return (folder ? kAttrDirectory : kAttrArchive) | ((mode & S_IWUSR) ? 0 : kAttrReadOnly);
}

// Folders carry the folder bits whatever system stored them, and no data to
// check.
void MarkFolder(RarEntryHeader& entry) {
    if (entry.kind == RarEntryKind::Folder) {
        entry.flags |= kRarDirectory;
        entry.attributes |= kAttrDirectory;
        entry.crc.reset();
    }
}

// Steps from block to block until one of them ends the walk.
class BlockWalker {
  public:
    explicit BlockWalker(const Source& source) : source_(source) {}
    virtual ~BlockWalker() = default;

    RarArchiveLayout Walk(std::int64_t first) {
        // A block that would start exactly at the file's end means the archive stopped without an
        // end block, and Block is not called for it.
        for (std::int64_t at = first; at >= 0;) {
            at = at == source_.Size() ? Finish(RarWalkEnd::NoEndBlock) : Block(at);
        }
        return std::move(layout_);
    }

  protected:
    // Reads the block at `at` (not the end of the file) and returns where
    // the next one starts, or -1 when the walk is over.
    virtual std::int64_t Block(std::int64_t at) = 0;

    std::int64_t Finish(RarWalkEnd end) {
        layout_.end = end;
        return -1;
    }

    // Keeps a file's header as an entry; of the service blocks only a stored
    // comment matters.
    void Take(bool isFile, RarEntryHeader header) {
        if (isFile) {
            layout_.entries.push_back(std::move(header));
            return;
        }
        const std::int64_t available = source_.Size() - header.dataOffset;
        // Only the first service block named CMT with method 0 is read as the comment. A comment
        // whose data runs past the file's end is passed over, not recorded.
        if (header.name != "CMT" || header.method != 0 || layout_.comment ||
            static_cast<std::uint64_t>(available) < header.packedSize) {
            return;
        }
        std::string text;
        // The text is capped at kMaxRarComment bytes even when the block holds more.
        const auto length = std::min<std::uint64_t>(header.packedSize, kMaxRarComment);
        if (source_.Read(header.dataOffset, length, text)) {
            layout_.comment = std::move(text);
        }
    }

    // The end of an entry's data, marking the entry when the file ends first.
    std::int64_t AfterData(std::int64_t dataOffset, std::uint64_t dataSize, bool isEntry) {
        // When isEntry is true, Take must already have pushed this entry, because back() is the
        // one marked. The comparison is unsigned, against what is left after dataOffset.
        if (dataSize > static_cast<std::uint64_t>(source_.Size() - dataOffset)) {
            if (isEntry) {
                layout_.entries.back().dataTruncated = true;
            }
            return Finish(RarWalkEnd::Truncated);
        }
        return dataOffset + static_cast<std::int64_t>(dataSize);
    }

    const Source& source_;
    RarArchiveLayout layout_;
};

class Rar4Walker : public BlockWalker {
  public:
    explicit Rar4Walker(const Source& source) : BlockWalker(source) {}

  private:
    std::int64_t Block(std::int64_t at) override {
        std::string base;
        // A RAR 4 header starts with 7 fixed bytes: CRC, type, flags and size. Fewer than 7 left
        // means the file ends inside a header.
        if (!source_.Read(at, 7, base)) {
            return Finish(RarWalkEnd::Truncated);
        }
        Fields common(base);
        const auto headerCrc = static_cast<std::uint16_t>(common.Little(2));
        const auto type = static_cast<std::uint8_t>(common.Little(1));
        const auto flags = static_cast<std::uint16_t>(common.Little(2));
        const auto headerSize = static_cast<std::uint16_t>(common.Little(2));
        // headerSize counts those 7 bytes. A smaller value could not be a header, and a size of 0
        // with no data would return the same offset again forever.
        if (headerSize < 7) {
            return Finish(RarWalkEnd::Damaged);
        }
        std::string header;
        if (!source_.Read(at, headerSize, header)) {
            return Finish(RarWalkEnd::Truncated);
        }
        // Only these four types are checked. The stored value is the low 16 bits of the CRC-32
        // over everything after the CRC field.
        const bool checked = type == 0x73 || type == 0x74 || type == 0x7A || type == 0x7B;
        if (checked && (Crc32(std::string_view(header).substr(2)) & 0xFFFF) != headerCrc) {
            return Finish(RarWalkEnd::Damaged);
        }
        Fields fields(header);
        fields.Seek(7);
        // Flag 0x8000 means a 4-byte data size follows the fixed bytes. Without it, the block has
        // no data after its header.
        std::uint64_t dataSize = (flags & 0x8000) ? fields.Little(4) : 0;
        if (!fields.ok()) {
            return Finish(RarWalkEnd::Damaged);
        }
        const std::int64_t dataOffset = at + headerSize;
        switch (type) {
            case 0x73:
                // Main-header flag 0x0080 means the headers after it are encrypted, so nothing
                // more can be read.
                if (flags & 0x0080) {
                    return Finish(RarWalkEnd::EncryptedHeaders);
                }
                break;
            case 0x74:
            case 0x7A: {  // a file, or a service block such as the comment
                auto entry = FileHeader(header, flags, dataOffset);
                if (!entry) {
                    return Finish(RarWalkEnd::Damaged);
                }
                // The packed size, including its high part from flag 0x0100, replaces the 32-bit
                // field read above.
                dataSize = entry->packedSize;
                Take(type == 0x74, std::move(*entry));
                break;
            }
            case 0x7B:
                return Finish(RarWalkEnd::EndBlock);
            // Blocks of other types are stepped over by their data size.
            default:
                break;
        }
        return AfterData(dataOffset, dataSize, type == 0x74);
    }

    static std::optional<RarEntryHeader> FileHeader(std::string_view header, std::uint16_t flags,
                                                    std::int64_t dataOffset) {
        Fields f(header);
        f.Seek(7);
        RarEntryHeader entry;
        entry.packedSize = f.Little(4);
        entry.unpackedSize = f.Little(4);
        entry.hostOs = static_cast<std::uint8_t>(f.Little(1));
        entry.crc = static_cast<std::uint32_t>(f.Little(4));
        entry.dosTime = static_cast<std::uint32_t>(f.Little(4));
        f.Little(1);  // version needed to unpack
        const auto method = static_cast<std::uint8_t>(f.Little(1));
        const auto nameSize = static_cast<std::uint16_t>(f.Little(2));
        const auto attributes = static_cast<std::uint32_t>(f.Little(4));
        if (flags & 0x0100) {
            entry.packedSize |= f.Little(4) << 32;
            entry.unpackedSize |= f.Little(4) << 32;
        }
        const std::string_view name = f.Bytes(nameSize);
        // A file header without the 0x8000 data-size flag is treated as damage.
        if (!f.ok() || (flags & 0x8000) == 0) {
            return std::nullopt;
        }
        // With the Unicode flag, the name is UTF-8, or the code-page form, a
        // zero byte and the compressed UTF-16 form, which is the real name.
        const std::size_t zero = name.find('\0');
        entry.name = (flags & 0x0200) && zero != std::string_view::npos
                         ? DecodeRarUnicodeName(name.substr(0, zero), name.substr(zero + 1))
                         : std::string(name.substr(0, zero));
        // Methods are stored from 0x30 up. 0x33 becomes 3, and 0x30 becomes 0, which Take treats
        // as stored.
        entry.method = method >= 0x30 ? static_cast<std::uint8_t>(method - 0x30) : method;
        entry.dataOffset = dataOffset;
        // Keeps flag bits 0 to 2 as they are and maps bit 0x10 to kRarSolid.
        entry.flags = (flags & 0x07) | ((flags & 0x10) ? kRarSolid : 0);
        if (entry.hostOs == kHostUnix4) {
            entry.kind = KindFromUnixMode(attributes);
            entry.attributes = AttributesFromUnixMode(attributes);
        } else {
            // For other hosts, a folder is marked either by all three flag bits of 0xE0 or by the
            // directory attribute.
            const bool folder = (flags & 0xE0) == 0xE0 || (attributes & kAttrDirectory);
            entry.kind = folder ? RarEntryKind::Folder : RarEntryKind::File;
            entry.attributes = attributes;
        }
        MarkFolder(entry);
        return entry;
    }
};

class Rar5Walker : public BlockWalker {
  public:
    explicit Rar5Walker(const Source& source) : BlockWalker(source) {}

  private:
    std::int64_t Block(std::int64_t at) override {
        // The CRC and the header size (a vint of at most 3 bytes for 2 MiB).
        std::string start;
        // At most 7 bytes are read: 4 of CRC and a size vint of up to 3. Fewer than 5 means not
        // even a one-byte size fits.
        const std::uint64_t available = static_cast<std::uint64_t>(source_.Size() - at);
        if (!source_.Read(at, std::min<std::uint64_t>(7, available), start) || start.size() < 5) {
            return Finish(RarWalkEnd::Truncated);
        }
        Fields prefix(start);
        const auto headerCrc = static_cast<std::uint32_t>(prefix.Little(4));
        const std::uint64_t headerSize = prefix.Vint();
        if (!prefix.ok()) {
            // A vint cut off by a short read is truncation. One still unfinished after all 7 bytes
            // is damage, since a header of 2 MiB needs no more than 3 bytes.
            return Finish(start.size() < 7 ? RarWalkEnd::Truncated : RarWalkEnd::Damaged);
        }
        if (headerSize == 0 || headerSize > kMaxRar5Header) {
            return Finish(RarWalkEnd::Damaged);
        }
        // The CRC covers the size field and the body, so the read starts just after the CRC. A
        // one-byte size of 20 reads 21 bytes from at + 4, and the body starts at at + 5.
        const std::int64_t sizeField = at + 4;
        const std::int64_t body = at + static_cast<std::int64_t>(prefix.Position());
        std::string header;
        if (!source_.Read(sizeField, (body - sizeField) + headerSize, header)) {
            return Finish(RarWalkEnd::Truncated);
        }
        if (Crc32(header) != headerCrc) {
            return Finish(RarWalkEnd::Damaged);
        }
        // f sees only the body, so its positions count from the type vint, and headerSize is its
        // end.
        Fields f(std::string_view(header).substr(static_cast<std::size_t>(body - sizeField)));
        const std::uint64_t type = f.Vint();
        const std::uint64_t flags = f.Vint();
        const std::uint64_t extraSize = (flags & 0x0001) ? f.Vint() : 0;
        const std::uint64_t dataSize = (flags & 0x0002) ? f.Vint() : 0;
        // The extra area is the tail of the header, starting at headerSize - extraSize, so it
        // cannot be larger than the header.
        if (!f.ok() || extraSize > headerSize) {
            return Finish(RarWalkEnd::Damaged);
        }
        const std::int64_t dataOffset = body + static_cast<std::int64_t>(headerSize);
        switch (type) {
            case 1:
                MainHeader(f);
                break;
            case 2:
            case 3: {  // a file, or a service header such as the comment
                auto entry = FileHeader(f, flags, headerSize - extraSize, dataOffset, dataSize);
                if (!entry) {
                    return Finish(RarWalkEnd::Damaged);
                }
                Take(type == 2, std::move(*entry));
                break;
            }
            case 4:
                // Type 4 means the headers after it are encrypted.
                return Finish(RarWalkEnd::EncryptedHeaders);
            case 5:
                return Finish(RarWalkEnd::EndBlock);
            default:
                break;  // service headers (comment, recovery record, ...) are stepped over
        }
        // MainHeader reads without checking, so its failures are caught here.
        if (!f.ok()) {
            return Finish(RarWalkEnd::Damaged);
        }
        return AfterData(dataOffset, dataSize, type == 2);
    }

    void MainHeader(Fields& f) {
        const std::uint64_t archiveFlags = f.Vint();
        // Flag 0x0004 makes every later entry solid through solid_. It applies only to file
        // headers that come after this main header.
        solid_ = (archiveFlags & 0x0004) != 0;
    }

    std::optional<RarEntryHeader> FileHeader(Fields& f, std::uint64_t headerFlags,
                                             std::uint64_t extraStart, std::int64_t dataOffset,
                                             std::uint64_t dataSize) {
        RarEntryHeader entry;
        const std::uint64_t fileFlags = f.Vint();
        entry.unpackedSize = f.Vint();
        const std::uint64_t attributes = f.Vint();
        std::optional<std::uint32_t> mtime;
        if (fileFlags & 0x0002) {
            mtime = static_cast<std::uint32_t>(f.Little(4));
        }
        if (fileFlags & 0x0004) {
            entry.crc = static_cast<std::uint32_t>(f.Little(4));
        }
        const std::uint64_t compression = f.Vint();
        entry.hostOs = static_cast<std::uint8_t>(f.Vint());
        const std::uint64_t nameSize = f.Vint();
        entry.name = std::string(f.Bytes(nameSize));
        // The fixed fields must end where the extra area begins or earlier. Reaching into it means
        // the sizes disagree.
        if (!f.ok() || f.Position() > extraStart) {
            return std::nullopt;
        }
        // Skips any bytes between the name and the extra area.
        f.Seek(static_cast<std::size_t>(extraStart));
        if (!ExtraArea(f, entry, mtime)) {
            return std::nullopt;
        }
        entry.packedSize = dataSize;
        entry.dataOffset = dataOffset;
        // Bits 7 to 9 of the compression field give the method.
        entry.method = static_cast<std::uint8_t>((compression >> 7) & 0x07);
        // A missing time becomes 0 seconds before conversion.
        entry.dosTime = DosDateTime(static_cast<std::time_t>(mtime.value_or(0)));
        entry.flags |= ((headerFlags & 0x0008) ? kRarContinuedFromPrevious : 0) |
                       ((headerFlags & 0x0010) ? kRarContinuedInNext : 0) |
                       ((solid_ || (compression & 0x40)) ? kRarSolid : 0);
        const auto attr32 = static_cast<std::uint32_t>(attributes);
        // A link found in the extra area keeps its kind even when the folder flag or a Unix mode
        // says otherwise. For other entries, file flag 0x0001 marks a folder whatever the host.
        if (entry.kind != RarEntryKind::Link) {
            if (fileFlags & 0x0001) {
                entry.kind = RarEntryKind::Folder;
            } else if (entry.hostOs == kHostUnix5) {
                entry.kind = KindFromUnixMode(attr32);
            }
        }
        // Only Unix hosts have their attributes converted; others are kept as stored.
        entry.attributes = entry.hostOs == kHostUnix5 ? AttributesFromUnixMode(attr32) : attr32;
        MarkFolder(entry);
        return entry;
    }

    // The records of a file header's extra area: encryption, times and links
    // matter here; the rest is stepped over.
    static bool ExtraArea(Fields& f, RarEntryHeader& entry, std::optional<std::uint32_t>& mtime) {
        // Each record is a size vint and that many bytes, starting with a type vint. record reads
        // only inside those bytes, so a bad record cannot run into the next one.
        while (f.Remaining() > 0) {
            const std::uint64_t size = f.Vint();
            Fields record(f.Bytes(size));
            // A size of 0 leaves no room for a type and is refused, like a record running past the
            // header.
            if (!f.ok() || size == 0) {
                return false;
            }
            switch (record.Vint()) {
                case 0x01:
                    entry.flags |= kRarEncrypted;
                    break;
                case 0x03:
                    // A time record without a modification time keeps the time from the fixed
                    // fields, or 0 when there was none.
                    mtime = ModificationTime(record).value_or(mtime.value_or(0));
                    break;
                case 0x05:
                    entry.kind = RarEntryKind::Link;
                    break;
                default:
                    break;
            }
            if (!record.ok()) {
                return false;
            }
        }
        return true;
    }

    // The modification time of a time record, in Unix seconds.
    static std::optional<std::uint32_t> ModificationTime(Fields& record) {
        const std::uint64_t timeFlags = record.Vint();
        // Flag 0x0002 says a modification time is present. Flag 0x0001 says it is 4-byte Unix
        // seconds rather than 8-byte Windows ticks.
        if ((timeFlags & 0x0002) == 0) {
            return std::nullopt;
        }
        if (timeFlags & 0x0001) {
            return static_cast<std::uint32_t>(record.Little(4));
        }
        // Windows time: 100 ns ticks since 1601.
        constexpr std::uint64_t kUnixEpoch = 11644473600;
        // Dividing by 10,000,000 turns ticks into seconds, and subtracting kUnixEpoch gives Unix
        // seconds. Times up to that point become 0.
        const std::uint64_t seconds = record.Little(8) / 10000000;
        return static_cast<std::uint32_t>(seconds > kUnixEpoch ? seconds - kUnixEpoch : 0);
    }

    bool solid_ = false;
};

}  // namespace

std::optional<RarArchiveLayout> WalkRarHeaders(const ReadAtFunction& readAt, std::int64_t size) {
    const Source source(readAt, size);
    std::string signature;
    // RAR 5 is tried first. If the 8-byte read fails on a shorter file, the RAR 4 test still reads
    // its own 7 bytes.
    if (source.Read(0, kRar5Signature.size(), signature) && signature == kRar5Signature) {
        return Rar5Walker(source).Walk(static_cast<std::int64_t>(kRar5Signature.size()));
    }
    if (source.Read(0, kRar4Signature.size(), signature) && signature == kRar4Signature) {
        return Rar4Walker(source).Walk(static_cast<std::int64_t>(kRar4Signature.size()));
    }
    // With neither signature at offset 0, there is no layout at all, which differs from a layout
    // whose end reports damage.
    return std::nullopt;
}

}  // namespace qvl
