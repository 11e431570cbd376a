/*
 * Writes stored RAR 4 or RAR 5 archives straight onto an output stream. The constructor writes the
 * signature and main header. AddComment, Add and Finish then append blocks in call order, so the
 * call order is the archive's order. Each header is built whole in a string so its checksum can be
 * computed over it before it is written, and the entry's bytes follow unchanged. RAR 4 headers use
 * fixed-width little-endian fields with a 16-bit CRC, while RAR 5 headers use variable-length
 * integers and a full CRC32.
 */
#include "rarwriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "common/dosdatetime.h"
#include "rar/crc32.h"
#include "rar/rarunicodename.h"

namespace qvl {
namespace {

// Host system codes differ between the formats, hence one pair each.
constexpr std::uint8_t kHostWindows4 = 2;
constexpr std::uint8_t kHostUnix4 = 3;
constexpr std::uint8_t kHostWindows5 = 0;
constexpr std::uint8_t kHostUnix5 = 1;

void PutLittle(std::string& out, std::uint64_t value, int width) {
    // Low byte first; bits above `width` bytes are dropped. With width 2, 0x1234 gives 34 12, and
    // with width 1 it gives 34.
    for (int i = 0; i < width; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutVint(std::string& out, std::uint64_t value) {
    // Seven bits per byte, low group first, with the top bit set on every byte but the last. 300
    // gives AC 02, and the do-while makes 0 a single 00 byte.
    do {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        out += static_cast<char>(value ? low | 0x80 : low);
    } while (value);
}

bool UnixEntry(const RarWriterEntry& entry) {
    return entry.kind == RarEntryKind::Link || entry.kind == RarEntryKind::Device;
}

std::uint32_t UnixMode(RarEntryKind kind) {
    // Called only for Unix entries, so anything that is not a link is a Device here.
    return kind == RarEntryKind::Link ? (S_IFLNK | 0777) : (S_IFCHR | 0644);
}

std::uint32_t WindowsAttributes(RarEntryKind kind) {
    // These are the Windows directory and archive attribute bits.
    return kind == RarEntryKind::Folder ? 0x10 : 0x20;
}

// A RAR 4 block: the low 16 bits of the CRC of everything after the CRC field.
std::string Rar4Block(std::uint8_t type, std::uint16_t flags, const std::string& fields) {
    std::string block;
    PutLittle(block, type, 1);
    PutLittle(block, flags, 2);
    // Seven bytes for CRC, type, flags and size, plus the fields. An empty end block therefore
    // measures 7, and the main header with six field bytes measures 13.
    PutLittle(block, 2 + 5 + fields.size(), 2);
    block += fields;
    std::string out;
    PutLittle(out, Crc32(block) & 0xFFFF, 2);
    return out + block;
}

// A RAR 5 block: CRC32 of the size field and the header it measures.
std::string Rar5Block(const std::string& header) {
    std::string sized;
    // The size prefixes the header, and the CRC covers both; the CRC goes in front of them.
    PutVint(sized, header.size());
    sized += header;
    std::string out;
    PutLittle(out, Crc32(sized), 4);
    return out + sized;
}

}  // namespace

std::string RarStoredName(std::string name, RarFormat format) {
    if (format == RarFormat::Rar4) {
        // RAR 4 stores backslashes, so "a/b" becomes "a\b"; RAR 5 keeps "/".
        std::replace(name.begin(), name.end(), '/', '\\');
    }
    return name;
}

RarWriter::RarWriter(std::ostream& out, RarFormat format) : out_(out), format_(format) {
    if (format_ == RarFormat::Rar4) {
        Put(std::string("Rar!\x1A\x07\x00", 7));
        Put(Rar4Block(0x73, 0, std::string(6, '\0')));
    } else {
        Put(std::string("Rar!\x1A\x07\x01\x00", 8));
        std::string header;
        PutVint(header, 1);  // main archive header
        PutVint(header, 0);  // header flags
        PutVint(header, 0);  // archive flags
        Put(Rar5Block(header));
    }
}

void RarWriter::AddComment(const std::string& text) {
    // The comment is a service entry named "CMT", stamped with the current time.
    const RarWriterEntry comment{"CMT", RarEntryKind::File, text, 0, false};
    const std::uint32_t now = DosDateTime(std::time(nullptr));
    if (format_ == RarFormat::Rar4) {
        AddRar4(comment, now, 0x7A);
    } else {
        AddRar5(comment, now, 3);
    }
}

void RarWriter::Add(const RarWriterEntry& entry) {
    // Both formats get this cap, since the RAR 4 size fields are four bytes wide.
    if (entry.data.size() > 0xFFFFFFFFu) {
        throw std::length_error("entries of 4 GiB or more are not written: " + entry.name);
    }
    // A dosTime of 0 means now, so an entry cannot carry that exact packed value.
    const std::uint32_t dosTime = entry.dosTime ? entry.dosTime : DosDateTime(std::time(nullptr));
    if (format_ == RarFormat::Rar4) {
        AddRar4(entry, dosTime, 0x74);
    } else {
        AddRar5(entry, dosTime, 2);
    }
}

void RarWriter::AddRar4(const RarWriterEntry& entry, std::uint32_t dosTime, std::uint8_t type) {
    const bool folder = entry.kind == RarEntryKind::Folder;
    std::uint16_t flags = 0x8000;  // a data size follows the header
    flags |= entry.encrypted ? 0x0004 : 0;
    // For a folder, the three bits 0x00E0 are all set together.
    flags |= folder ? 0x00E0 : 0;
    // A name outside ASCII goes in the Unicode form RAR 4 archivers write;
    // one that is not UTF-8 keeps its bytes.
    const std::string name = EncodeRarUnicodeName(entry.name).value_or(entry.name);
    // The Unicode flag follows only from whether the encoding changed the bytes.
    flags |= name == entry.name ? 0 : 0x0200;
    std::string fields;
    // Data is stored uncompressed, so packed and unpacked sizes are equal.
    PutLittle(fields, entry.data.size(), 4);  // packed size
    PutLittle(fields, entry.data.size(), 4);  // unpacked size
    PutLittle(fields, UnixEntry(entry) ? kHostUnix4 : kHostWindows4, 1);
    PutLittle(fields, Crc32(entry.data), 4);
    PutLittle(fields, dosTime, 4);
    PutLittle(fields, folder ? 20 : 29, 1);  // version needed to unpack
    PutLittle(fields, 0x30, 1);              // stored
    PutLittle(fields, name.size(), 2);
    PutLittle(fields, UnixEntry(entry) ? UnixMode(entry.kind) : WindowsAttributes(entry.kind), 4);
    fields += name;
    Put(Rar4Block(type, flags, fields));
    Put(entry.data);
}

void RarWriter::AddRar5(const RarWriterEntry& entry, std::uint32_t dosTime, std::uint8_t type) {
    const bool link = entry.kind == RarEntryKind::Link;
    const bool folder = entry.kind == RarEntryKind::Folder;
    // A link's data is its target; it goes into the extra record, and the data area stays empty.
    const std::string_view data = link ? std::string_view() : std::string_view(entry.data);
    std::string extra;
    if (link) {
        std::string record;
        PutVint(record, 0x05);  // redirection
        PutVint(record, 1);     // a Unix symbolic link
        PutVint(record, 0);
        PutVint(record, entry.data.size());
        record += entry.data;
        // Each extra record is preceded by its own size.
        PutVint(extra, record.size());
        extra += record;
    }
    if (entry.encrypted) {
        std::string record;
        PutVint(record, 0x01);  // encryption
        PutVint(record, 0);     // version
        PutVint(record, 0);     // flags
        record += static_cast<char>(15);
        record += std::string(32, '\x5A');  // salt and initialisation vector
        PutVint(extra, record.size());
        extra += record;
    }
    std::string header;
    PutVint(header, type);
    // The data size is written even when it is 0: readers expect it in a
    // file header.
    PutVint(header, (extra.empty() ? 0 : 0x0001) | 0x0002);
    if (!extra.empty()) {
        PutVint(header, extra.size());
    }
    // The first size is the header's data area, and the one after the file flags is the unpacked
    // size. Both are equal for stored data.
    PutVint(header, data.size());
    // Folders carry no CRC, which is why the CRC write below is skipped for them.
    PutVint(header, (folder ? 0x0001 : 0x0004) | 0x0002);  // folder or CRC; time present
    PutVint(header, data.size());
    PutVint(header, UnixEntry(entry) ? UnixMode(entry.kind) : WindowsAttributes(entry.kind));
    // The modification time goes in as 32-bit Unix time, converted from the packed DOS value.
    PutLittle(header, static_cast<std::uint32_t>(TimeFromDosDateTime(dosTime)), 4);
    if (!folder) {
        PutLittle(header, Crc32(data), 4);
    }
    PutVint(header, 0);  // compression: version 0, stored
    PutVint(header, UnixEntry(entry) ? kHostUnix5 : kHostWindows5);
    // RAR 5 takes the name bytes as they are, without the RAR 4 Unicode encoding.
    PutVint(header, entry.name.size());
    header += entry.name;
    // The extra area goes at the end of the header, its size having been given near the start.
    header += extra;
    Put(Rar5Block(header));
    Put(data);
}

void RarWriter::Finish() {
    if (format_ == RarFormat::Rar4) {
        // The RAR 4 end block has type 0x7B, flags 0x4000 and no fields.
        Put(Rar4Block(0x7B, 0x4000, ""));
    } else {
        std::string header;
        // After the end-of-archive type come its header flags and archive-end flags, both 0.
        PutVint(header, 5);  // end of archive
        PutVint(header, 0);
        PutVint(header, 0);
        Put(Rar5Block(header));
    }
}

void RarWriter::Put(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qvl
