/*
 * Tests WriteFileAtomically and AtomicFile. A replacement takes the new contents and mode and
 * leaves no other file in the folder, streamed pieces arrive in order across buffer edges, an
 * AtomicFile destroyed without Commit keeps the old file, and a folder that cannot take the file
 * raises an IoError naming the path.
 */
#include "common/atomicfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/ioerror.h"
#include "support/readfile.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

// Listing the folder exposes any temporary file left behind by a write.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // 07777 keeps the permission bits and drops the file type bits.
    return info.st_mode & 07777;
}

TEST(AtomicFileTest, ReplacesTheFileWithItsModeAndLeavesNothingElse) {
    const test::TempDir dir;
    // The old contents are longer than "new", so an untruncated write would show as left-over
    // bytes.
    const std::string path = dir.Write("f.txt", "old contents, longer than the new");
    for (const unsigned mode : {0600u, 0644u}) {
        WriteFileAtomically(path, "new", mode);
        EXPECT_EQ(test::ReadFile(path), "new");
        EXPECT_EQ(Mode(path), mode);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.txt"});
    }
}

// Pieces smaller than the buffer, larger than it and ending exactly on it
// all arrive in order.
TEST(AtomicFileTest, StreamedPiecesArriveInOrder) {
    const test::TempDir dir;
    std::string expected;
    AtomicFile file(dir.Path() + "big.bin");
    // Each piece is filled with a letter set by the length written so far, so pieces swapped or
    // dropped show up in the comparison.
    for (const std::size_t size : {1u, 65535u, 1u, 200000u, 7u, 131072u, 3u}) {
        const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
        file.Stream() << piece;
        expected += piece;
    }
    // A single put after the streamed pieces checks that the character path adds to the same
    // stream.
    file.Stream().put('!');
    expected += '!';
    file.Commit();
    EXPECT_EQ(test::ReadFile(dir.Path() + "big.bin"), expected);
}

TEST(AtomicFileTest, WithoutCommitTheOldFileStaysAndTheTemporaryGoes) {
    const test::TempDir dir;
    const std::string path = dir.Write("f.txt", "old");
    {
        AtomicFile file(path);
        // The object goes out of scope without Commit.
        file.Stream() << std::string(300000, 'x');
    }
    EXPECT_EQ(test::ReadFile(path), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFileTest, AFolderThatCannotTakeTheFileIsAnIoErrorNamingIt) {
    const test::TempDir dir;
    const std::string path = dir.Path() + "missing/f.txt";
    try {
        WriteFileAtomically(path, "x");
        // This line is reached only if no IoError was thrown.
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace qvl
