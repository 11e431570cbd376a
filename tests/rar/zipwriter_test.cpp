/*
 * Tests WriteFolderZip, which packs a folder into a ZIP archive, by reading the result back with
 * ZipMembers and by checking that a failed write keeps an existing archive under its name and
 * creates none.
 */
#include "rar/zipwriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ioerror.h"
#include "rar/zipmembers.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

using ::testing::ElementsAre;

TEST(WriteFolderZip, StoresEveryFileAndFolderBelowTheFolderInNameOrder) {
    test::TempDir dir;
    dir.Write("in/b.txt", "bee");
    // The length is given because the content starts with a NUL byte; it checks that binary bytes
    // pass through unchanged.
    dir.Write("in/a/deep/c.bin", std::string("\0\x01\xFF", 3));
    dir.Write("in/empty.txt", "");
    std::filesystem::create_directories(dir.Path() + "in/z-empty");
    std::filesystem::create_symlink("/etc/passwd", dir.Path() + "in/link");
    WriteFolderZip(dir.Path() + "in", dir.Path() + "out.zip");
    // The members are sorted relative paths, with each folder ending in a slash and listed before
    // its contents; the empty folder is kept and the symlink is left out.
    EXPECT_THAT(test::ZipMembers(dir.Path() + "out.zip"),
                ElementsAre("a/", "a/deep/", "a/deep/c.bin=" + std::string("\0\x01\xFF", 3),
                            "b.txt=bee", "empty.txt=", "z-empty/"));
    // After a successful write, nothing may remain under the temporary ".part" name.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "out.zip.part"));
}

TEST(WriteFolderZip, AFailedWriteLeavesTheOldArchiveUnderItsName) {
    test::TempDir dir;
    dir.Write("in/a.txt", "a");
    const std::string zip = dir.Path() + "out.zip";
    WriteFolderZip(dir.Path() + "in", zip);
    const auto old = test::ZipMembers(zip);
    dir.Write("in/b.txt", "b");
    // The temporary name is taken by a folder, so the new archive cannot be
    // written.
    std::filesystem::create_directories(zip + ".part");
    EXPECT_THROW(WriteFolderZip(dir.Path() + "in", zip), IoError);
    // The old archive still holds only a.txt, without b.txt.
    EXPECT_EQ(test::ZipMembers(zip), old);
    // A missing source folder also throws and leaves no archive behind.
    EXPECT_THROW(WriteFolderZip(dir.Path() + "missing", dir.Path() + "new.zip"), IoError);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "new.zip"));
}

}  // namespace
}  // namespace qvl
