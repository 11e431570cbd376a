/*
 * Tests FileBytes, which exposes a range of a ReadOnlyFile as bytes. Ranges below kMapThreshold
 * are read and larger ones are mapped, and either way they hold the same bytes. Ranges outside the
 * file are refused with IoError, and a move passes the bytes on. Pages cut off by a file shrunk
 * under a mapping read as zeros, while bus errors from mappings FileBytes did not make still end
 * the program.
 */
#include "common/filebytes.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <sys/wait.h>
#include <filesystem>
#include <string>

#include "common/ioerror.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

constexpr std::size_t kFileSize = 300 * 1024;

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // i*7 alone repeats every 256 bytes. The i/251 term shifts the pattern every 251 bytes, so
        // a read from a wrong offset does not match by chance.
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    return bytes;
}

class FileBytesTest : public ::testing::Test {
  protected:
    // Members start in declaration order, and path_ needs both dir_ and content_ to exist first.
    test::TempDir dir_;
    std::string content_ = Pattern(kFileSize);
    std::string path_ = dir_.Write("data.bin", content_);
};

TEST_F(FileBytesTest, HoldsTheRangeWhetherReadOrMapped) {
    struct Case {
        std::int64_t offset;
        std::size_t size;
        bool mapped;
    };
    // The mapped flag follows the size: one byte below the threshold is read, and from the
    // threshold up the range is mapped. The last case ends exactly at the end of the file.
    const Case cases[] = {
        {0, 0, false},
        {10, 100, false},
        {4095, FileBytes::kMapThreshold - 1, false},
        {0, kFileSize, true},
        {4097, FileBytes::kMapThreshold, true},  // not on a page boundary
        {kFileSize - FileBytes::kMapThreshold, FileBytes::kMapThreshold, true},
    };
    const ReadOnlyFile file(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
        const FileBytes bytes(file, c.offset, c.size);
        EXPECT_EQ(bytes.Mapped(), c.mapped);
        ASSERT_EQ(bytes.Size(), c.size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data()), c.size),
                  content_.substr(static_cast<std::size_t>(c.offset), c.size));
    }
}

TEST_F(FileBytesTest, RefusesRangesOutsideTheFile) {
    const ReadOnlyFile file(path_);
    const std::pair<std::int64_t, std::size_t> ranges[] = {
        {-1, 10}, {kFileSize - 9, 10}, {0, kFileSize + 1}, {kFileSize + 1, 0}, {1, SIZE_MAX}};
    for (const auto& [offset, size] : ranges) {
        EXPECT_THROW(FileBytes(file, offset, size), IoError) << offset << "+" << size;
    }
}

TEST_F(FileBytesTest, KeepsItsBytesWhenMoved) {
    const ReadOnlyFile file(path_);
    FileBytes first(file, 0, kFileSize);
    const unsigned char* data = first.Data();
    FileBytes second = std::move(first);
    EXPECT_EQ(second.Data(), data);
    // The moved-from object holds no data. Move-assigning into an object that already owns a
    // mapping must release the mapping and take the new bytes.
    EXPECT_EQ(first.Data(), nullptr);
    first = FileBytes(file, 0, 16);
    second = std::move(first);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.Data()), 16),
              content_.substr(0, 16));
}

TEST_F(FileBytesTest, PagesPastTheEndOfAShrunkenFileReadAsZeros) {
    const ReadOnlyFile file(path_);
    const FileBytes bytes(file, 0, kFileSize);
    ASSERT_TRUE(bytes.Mapped());
    // The file shrinks to two 4096-byte pages while the mapping still covers all 300 KiB.
    std::filesystem::resize_file(path_, 8192);
    unsigned long sum = 0;
    for (std::size_t i = 8192; i < kFileSize; ++i) {
        sum += bytes.Data()[i];
    }
    EXPECT_EQ(sum, 0u);
    EXPECT_EQ(bytes.Data()[100], static_cast<unsigned char>(content_[100]));
}

TEST_F(FileBytesTest, OtherBusErrorsStillEndTheProgram) {
    const ReadOnlyFile file(path_);
    const FileBytes guarded(file, 0, kFileSize);  // the handler is in place
    // EXPECT_EXIT runs the block in a child process. There a raw mmap, not made by FileBytes, is
    // read past the end of the emptied file, and the handler FileBytes installed must not absorb
    // that fault. last - last is 0, so a clean exit with status 0 would mean the read returned,
    // which is the one outcome that fails.
    EXPECT_EXIT(
        {
            void* raw = ::mmap(nullptr, kFileSize, PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
            std::filesystem::resize_file(path_, 0);
            const unsigned char last =
                static_cast<const volatile unsigned char*>(raw)[kFileSize - 1];
            std::_Exit(last - last);
        },
        [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "");
}

}  // namespace
}  // namespace qvl
