/*
 * Tests ModuleDirectory, which reads the fixed-size directory records at a module's end, and the
 * bounds checks ModuleLibrary makes on pointers taken from those records. Helpers encode raw
 * records with EncodeDirRecord and load the bytes from a temporary file. A trailer record whose
 * offset gives the 1-based number of the first directory record ends the file. Damaged layouts and
 * out-of-range pointers must raise ModuleFormatError, while files the system cannot read raise
 * IoError.
 */
#include "viewer/database/moduledirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ioerror.h"
#include "modulewriter.h"
#include "support/tempdir.h"
#include "viewer/database/moduleformaterror.h"
#include "viewer/database/modulelibrary.h"

namespace qvl {
namespace {

// Builds the exact bytes of one record, so tests can lay out a directory by concatenating strings.
std::string Record(const std::string& name, std::int32_t offset, std::int32_t aux) {
    unsigned char bytes[kDirRecordSize];
    EncodeDirRecord({name, DirField(offset), DirField(aux)}, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), kDirRecordSize);
}

// A trailer is a record with an empty name. Trailer(1) makes every record from the file's start
// part of the directory.
std::string Trailer(std::int32_t first) {
    return Record("", first, 0);
}

// Any format error surfaces from the ModuleDirectory constructor, which is why the damage cases
// test Load itself.
ModuleDirectory Load(const std::string& bytes) {
    const test::TempDir dir;
    return ModuleDirectory(ReadOnlyFile(dir.Write("m.qvm", bytes)));
}

TEST(ModuleDirectory, TrailerIsTheLastCompleteRecord) {
    // The trailer is still found as the last complete record, so the 5 stray bytes are ignored.
    // The directory holds 2 records, counting the trailer.
    const std::string module = Record("KEY", 5, 6) + Trailer(1) + "junk!";  // 5 stray bytes
    const ModuleDirectory directory = Load(module);
    EXPECT_EQ(directory.Records().size(), 2u);
    // The record was written as "KEY", so finding it as "key" shows lookups fold letter case.
    ASSERT_TRUE(directory.Find("key"));
    EXPECT_EQ(directory.Find("key")->aux, DirField(6));
}

TEST(ModuleDirectory, DirectoryOfOnlyTheTrailerFindsNothing) {
    // Records are 32 bytes, as DirRecordNumber(101) at byte 3200 shows elsewhere. The 64 filler
    // bytes therefore fill record slots 1 and 2, and Trailer(3) points at the trailer itself. The
    // filler is never read as records.
    const ModuleDirectory directory = Load(std::string(64, 'x') + Trailer(3));
    EXPECT_FALSE(directory.Find("x"));
    EXPECT_EQ(directory.Records().size(), 1u);
}

TEST(ModuleDirectory, OverlongLengthByteIsClampedToTheField) {
    std::string record = Record(std::string(23, 'N'), 1, 2);
    // A length byte of 200 overstates the 23-character name. It is clamped to the field, so the
    // name still matches in lower case.
    record[0] = static_cast<char>(200);
    EXPECT_TRUE(Load(record + Trailer(1)).Find(std::string(23, 'n')));
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedDirectoryTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDirectoryTest, IsAFormatError) {
    EXPECT_THROW(Load(GetParam().bytes), ModuleFormatError);
}

// The "Empty" and 31-byte cases hold no complete record. The other trailers name record 0, a
// negative record, record 3 when only 2 exist, or 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDirectoryTest,
    testing::Values(DamageCase{"Empty", ""}, DamageCase{"ShorterThanARecord", std::string(31, 'x')},
                    DamageCase{"TrailerPointsToRecordZero", Record("A", 0, 0) + Trailer(0)},
                    DamageCase{"TrailerPointsBeforeTheFile", Record("A", 0, 0) + Trailer(-4)},
                    DamageCase{"TrailerPointsPastTheFile", Record("A", 0, 0) + Trailer(3)},
                    DamageCase{"TrailerPointsFarPastTheFile", Trailer(0x7FFFFFFF)}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Records that point outside the file: every read through them is a format
// error, never a read outside the file.
struct BadPointerCase {
    const char* name;
    DirRecord record;
    // Performs the one ModuleLibrary lookup that follows the record's pointer.
    std::function<void(ModuleLibrary&)> read;
};

void PrintTo(const BadPointerCase& c, std::ostream* os) {
    *os << c.name;
}

class BadPointerTest : public testing::TestWithParam<BadPointerCase> {};

// The module is valid apart from the one added record. The library uses the temp folder as its
// program directory, with empty module and alternate folders.
TEST_P(BadPointerTest, IsAFormatError) {
    const test::TempDir dir;
    ModuleWriter writer;
    writer.AddTextBlock("fine", {"text"});
    writer.AddRecord(GetParam().record);
    dir.Write("m.qvm", writer.Bytes());
    ModuleLibrary library({dir.Path(), "", ""});
    EXPECT_THROW(GetParam().read(library), ModuleFormatError);
}

DirRecord Pointer(const std::string& name, std::int32_t offset, std::int32_t aux) {
    return {name, DirField(offset), DirField(aux)};
}

void ReadIndex(ModuleLibrary& library) {
    library.GameIndex("m.qvm");
}
void OpenLink(ModuleLibrary& library) {
    library.OpenBlock("m.qvm", "bad");
}
void ReadKey(ModuleLibrary& library) {
    library.ReadKeyValue("m.qvm", "bad");
}

// Index records are tested with a bad position and with bad counts. The "\xE1"-prefixed record is
// what OpenBlock reaches for the link "bad", and "[bad]" is what ReadKeyValue reaches for the key
// "bad".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPointerTest,
    testing::Values(BadPointerCase{"IndexAtNegativeRecord", Pointer("index", -3, 1), ReadIndex},
                    BadPointerCase{"IndexWithNegativeCount", Pointer("index", 0, -1), ReadIndex},
                    BadPointerCase{"IndexCountRunsPastTheEnd", Pointer("index", 0, 1000),
                                   ReadIndex},
                    BadPointerCase{"IndexPastTheEnd", Pointer("index", 1000000, 1), ReadIndex},
                    BadPointerCase{"IndexCountHuge", Pointer("index", 0, 0x7FFFFFFF), ReadIndex},
                    BadPointerCase{"BlockAtNegativeOffset",
                                   Pointer("\xE1"
                                           "bad",
                                           -7, 0),
                                   OpenLink},
                    BadPointerCase{"BlockPastTheEnd",
                                   Pointer("\xE1"
                                           "bad",
                                           1 << 30, 0),
                                   OpenLink},
                    BadPointerCase{"KeyPastTheEnd", Pointer("[bad]", 99999, 0), ReadKey}),
    [](const testing::TestParamInfo<BadPointerCase>& info) { return info.param.name; });

// What the system cannot read is an I/O error, not damage: a module name
// that is a folder, and a module that vanished after it was found.
TEST(ModuleDirectory, UnreadableModuleIsAnIoError) {
    const test::TempDir dir;
    // A folder named m.qvm exists under the module name but cannot be read as a file.
    dir.Write("m.qvm/inside", "");
    ModuleLibrary library({dir.Path(), "", ""});
    EXPECT_THROW(library.GameIndex("m.qvm"), IoError);
    // gone.qvm is never written, so ReadOnlyFile fails before any directory is read.
    EXPECT_THROW(ModuleDirectory(ReadOnlyFile(dir.Path() + "gone.qvm")), IoError);
}

}  // namespace
}  // namespace qvl
