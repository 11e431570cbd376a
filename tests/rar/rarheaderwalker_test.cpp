// Header forms that other archivers write and our writer does not: built here
// byte by byte, walked, and compared with what they mean.
#include "rar/rarheaderwalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/dosdatetime.h"
#include "rar/crc32.h"
#include "support/readfile.h"

namespace qvl {
namespace {

std::string Little(std::uint64_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string Vint(std::uint64_t value) {
    std::string out;
    do {
        const auto low = static_cast<char>(value & 0x7F);
        value >>= 7;
        out += value ? static_cast<char>(low | 0x80) : low;
    } while (value);
    return out;
}

std::string Rar4Block(std::uint8_t type, std::uint16_t flags, const std::string& fields) {
    const std::string block =
        Little(type, 1) + Little(flags, 2) + Little(7 + fields.size(), 2) + fields;
    return Little(Crc32(block) & 0xFFFF, 2) + block;
}

std::string Rar4(std::uint16_t flags, std::uint8_t host, std::uint32_t attributes,
                 const std::string& name, const std::string& extra = "") {
    const std::string fields = Little(0, 4) + Little(0, 4) + Little(host, 1) + Little(0, 4) +
                               Little(0x58654321, 4) + Little(29, 1) + Little(0x30, 1) +
                               Little(name.size(), 2) + Little(attributes, 4) + extra + name;
    return std::string("Rar!\x1A\x07\x00", 7) + Rar4Block(0x73, 0, std::string(6, '\0')) +
           Rar4Block(0x74, flags | 0x8000, fields) + Rar4Block(0x7B, 0x4000, "");
}

std::string Rar5Block(const std::string& header) {
    const std::string sized = Vint(header.size()) + header;
    return Little(Crc32(sized), 4) + sized;
}

std::string Rar5(std::uint64_t host, std::uint64_t attributes, const std::string& extra) {
    const std::string name = "x";
    std::string header = Vint(2) + Vint(0x0003) + Vint(extra.size()) + Vint(0);  // no data
    header += Vint(0) + Vint(0) + Vint(attributes) + Vint(0) + Vint(host) + Vint(name.size()) +
              name + extra;
    return std::string("Rar!\x1A\x07\x01\x00", 8) + Rar5Block(Vint(1) + Vint(0) + Vint(0)) +
           Rar5Block(header) + Rar5Block(Vint(5) + Vint(0) + Vint(0));
}

std::string Record(const std::string& body) {
    return Vint(body.size()) + body;
}

std::optional<RarArchiveLayout> Walk(const std::string& bytes) {
    return WalkRarHeaders(
        [&](std::int64_t offset, void* buffer, std::size_t count) {
            const auto at = static_cast<std::size_t>(offset);
            const std::size_t n = std::min(count, bytes.size() - at);
            std::memcpy(buffer, bytes.data() + at, n);
            return n;
        },
        static_cast<std::int64_t>(bytes.size()));
}

RarEntryHeader OnlyEntry(const std::string& bytes) {
    const auto layout = Walk(bytes);
    EXPECT_TRUE(layout && layout->end == RarWalkEnd::EndBlock && layout->entries.size() == 1);
    return layout && !layout->entries.empty() ? layout->entries[0] : RarEntryHeader{};
}

TEST(RarHeaderWalker, Rar4FormsOfOtherArchivers) {
    // Unicode names: the OEM form, a zero byte and the compressed form
    // (high byte 0x30; flags 01 01 01 10: "ゲーム" under it, then "\" in two
    // bytes; flags 11: a run of "a.txt" from the OEM form); UTF-8 alone; and
    // without the flag only the OEM form counts.
    const std::string oemAndEncoded("___\\a.txt\0\x30\x56\xb2\xfc\xe0\x5c\x00\xc0\x03", 19);
    EXPECT_EQ(OnlyEntry(Rar4(0x0200, 2, 0x20, oemAndEncoded)).name, "ゲーム\\a.txt");
    EXPECT_EQ(OnlyEntry(Rar4(0x0200, 2, 0x20, "ゲーム\\a.txt")).name, "ゲーム\\a.txt");
    EXPECT_EQ(OnlyEntry(Rar4(0x0000, 2, 0x20, oemAndEncoded)).name, "___\\a.txt");

    // Sizes of 4 GiB and more: the high halves follow the attributes. The
    // data is not there, so the entry is cut off.
    const auto large = Walk(Rar4(0x0100, 2, 0x20, "big", Little(1, 4) + Little(2, 4)));
    ASSERT_TRUE(large && large->entries.size() == 1);
    EXPECT_EQ(large->entries[0].packedSize, 1ull << 32);
    EXPECT_EQ(large->entries[0].unpackedSize, 2ull << 32);
    EXPECT_TRUE(large->entries[0].dataTruncated);
    EXPECT_EQ(large->end, RarWalkEnd::Truncated);

    const struct {
        std::uint16_t flags;
        std::uint8_t host;
        std::uint32_t attributes;
        RarEntryKind kind;
        std::uint32_t dosAttributes;
    } kinds[] = {
        {0x00E0, 2, 0x00, RarEntryKind::Folder, 0x10},  // folder by the dictionary bits
        {0x0000, 2, 0x11, RarEntryKind::Folder, 0x11},  // folder by its attribute
        {0x0000, 3, 0040755, RarEntryKind::Folder, 0x10},
        {0x0000, 3, 0100444, RarEntryKind::File, 0x21},  // read-only Unix file
        {0x0000, 3, 0120777, RarEntryKind::Link, 0x20},
        {0x0000, 3, 0010644, RarEntryKind::Device, 0x20},  // a FIFO
        {0x0004, 2, 0x20, RarEntryKind::File, 0x20},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.attributes);
        const RarEntryHeader entry = OnlyEntry(Rar4(k.flags, k.host, k.attributes, "n"));
        EXPECT_EQ(entry.kind, k.kind);
        EXPECT_EQ(entry.attributes, k.dosAttributes);
        EXPECT_EQ((entry.flags & kRarEncrypted) != 0, (k.flags & 0x0004) != 0);
    }
}

TEST(RarHeaderWalker, Rar5ExtraRecordsOfOtherArchivers) {
    // Modification time as a Windows time in the time record.
    const std::uint64_t unixTime = 1700000000;
    const std::string windowsTime = Little((unixTime + 11644473600ull) * 10000000ull, 8);
    EXPECT_EQ(OnlyEntry(Rar5(0, 0x20, Record(Vint(3) + Vint(0x0002) + windowsTime))).dosTime,
              DosDateTime(static_cast<std::time_t>(unixTime)));

    // A hard link, a Windows junction: links all the same.
    for (const std::uint64_t type : {2u, 3u, 4u, 5u}) {
        EXPECT_EQ(
            OnlyEntry(Rar5(0, 0x20, Record(Vint(5) + Vint(type) + Vint(0) + Vint(1) + "t"))).kind,
            RarEntryKind::Link)
            << type;
    }
    EXPECT_EQ(OnlyEntry(Rar5(1, 0060644, "")).kind, RarEntryKind::Device);  // a block device
    EXPECT_EQ(OnlyEntry(Rar5(1, 0100600, "")).attributes, 0x20u);

    // A record that claims more bytes than the header holds is damage.
    const auto layout = Walk(Rar5(0, 0x20, Vint(9) + Vint(3)));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->end, RarWalkEnd::Damaged);
    EXPECT_TRUE(layout->entries.empty());
}

}  // namespace
}  // namespace qvl
