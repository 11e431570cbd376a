/*
 * Tests TRAR, which lists, tests and extracts RAR archives and reports each step through
 * callbacks. EachFormat runs most cases once with a RAR 4 and once with a RAR 5 archive, both
 * written by the fixture's RarWriter. Each test writes an archive, runs List, Extract,
 * ExtractNewer, ExtractFlat or Test, then checks the recorder's event strings and the files under
 * the target folder. The cases pin down several things: event order, which error code a failure
 * raises, and that the walk goes on with the next entry. They also check that damaged or cut
 * archives never pass as whole, that names, links and devices never write outside the target, and
 * that operations take turns.
 */
#include "rar/trar.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "common/dosdatetime.h"
#include "common/paths.h"
#include "rar/crc32.h"
#include "rarfixture.h"

namespace qvl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class EachFormat : public RarTest, public ::testing::WithParamInterface<RarFormat> {
  protected:
    // This overload hides both RarTest::Archive overloads, so tests that write raw bytes call
    // RarTest::Archive explicitly.
    void Archive(const std::vector<RarWriterEntry>& entries) {
        RarTest::Archive(GetParam(), entries);
    }
    // The stored name with the separator the format's archivers write.
    std::string Stored(std::string name) const {
        return RarStoredName(std::move(name), GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Rar, EachFormat, ::testing::Values(RarFormat::Rar4, RarFormat::Rar5),
                         [](const auto& info) {
                             return info.param == RarFormat::Rar4 ? "Rar4" : "Rar5";
                         });

// Names are reported with '/' in both formats, and the packed size equals the 5 data bytes.
TEST_P(EachFormat, ListReportsEveryHeaderWithSlashesTimesAndFolderBits) {
    Archive({Folder(Stored("GAME")), File(Stored("GAME/a.txt"), "hello")});
    std::vector<RARHeaderData> headers;
    rar_.OnListFile = [&](TRAR&, const RARHeaderData& h) { headers.push_back(h); };
    rar_.List();
    EXPECT_TRUE(recorder_.errors.empty());
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].FileName, "GAME");
    EXPECT_EQ(headers[0].FileAttr & kAttrDirectory, kAttrDirectory);
    EXPECT_EQ(headers[1].FileName, "GAME/a.txt");
    EXPECT_EQ(headers[1].FileAttr & kAttrDirectory, 0u);
    EXPECT_EQ(headers[1].UnpSize, 5u);
    EXPECT_EQ(headers[1].PackSize, 5u);
    EXPECT_EQ(headers[1].FileTime, kSomeTime);
    EXPECT_EQ(headers[1].FileCRC, 0x3610A686u);  // CRC-32 of "hello"
}

// OnProcessData is raised once, with position 5 after the five bytes of a.txt, while the folder
// and the empty file raise none. The tree below also shows that no temporary file is left.
TEST_P(EachFormat, ExtractWritesFilesWithTheirTimesInEventOrder) {
    Archive({Folder(Stored("GAME")), File(Stored("GAME/a.txt"), "hello"), File("b.txt", "")});
    std::vector<int> positions;
    rar_.OnProcessData = [&](TRAR&, const unsigned char*, int, int position) {
        positions.push_back(position);
        return 1;
    };
    EXPECT_TRUE(rar_.Extract());
    EXPECT_THAT(recorder_.events,
                ElementsAre("extracting GAME", "extract GAME 1", "extracting GAME/a.txt",
                            "extract GAME/a.txt 1", "extracting b.txt", "extract b.txt 1"));
    EXPECT_EQ(ReadFile(Target() / "GAME/a.txt"), "hello");
    EXPECT_EQ(FileDosDateTime((Target() / "GAME/a.txt").string()), kSomeTime);
    EXPECT_EQ(ReadFile(Target() / "b.txt"), "");
    EXPECT_THAT(positions, ElementsAre(5));
    EXPECT_THAT(Tree(Outer()), ElementsAre("out", "out/GAME", "out/GAME/a.txt", "out/b.txt"));
}

TEST_P(EachFormat, FlippedDataByteFailsThatEntryOnlyAndKeepsTheOldFile) {
    Archive({File("a.txt", "first"), File("b.txt", "second"), File("c.txt", "third")});
    std::string bytes = ReadFile(rar_.ArchiveName);
    const std::size_t at = bytes.find("second");
    bytes[at] ^= 0x01;
    RarTest::Archive(bytes);
    fs::create_directories(Target());
    WriteFile(Target() / "b.txt", "good old file");

    EXPECT_FALSE(rar_.Extract());
    EXPECT_THAT(recorder_.events,
                ElementsAre("extracting a.txt", "extract a.txt 1", "extracting b.txt",
                            "extract b.txt 0", "error 12", "extracting c.txt", "extract c.txt 1"));
    EXPECT_EQ(ReadFile(Target() / "b.txt"), "good old file");
    EXPECT_EQ(ReadFile(Target() / "c.txt"), "third");
    EXPECT_THAT(Tree(Target()), ElementsAre("a.txt", "b.txt", "c.txt"));  // no temporary left

    recorder_.events.clear();
    // Test reports the same damage with its own events.
    EXPECT_FALSE(rar_.Test());
    EXPECT_THAT(recorder_.events,
                ElementsAre("testing a.txt", "tested a.txt 1", "testing b.txt", "tested b.txt 0",
                            "error 12", "testing c.txt", "tested c.txt 1"));
}

TEST_P(EachFormat, EveryCutOfAnArchiveIsReportedAndNothingIsTakenForWhole) {
    Archive({Folder("d"), File("a.txt", "first"), File("b.txt", "second")});
    const std::string whole = ReadFile(rar_.ArchiveName);
    // Every prefix shorter than the archive, from zero bytes up, must end List with 12 or 13. Any
    // b.txt that Extract leaves must be whole, and no other name may appear.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        RarTest::Archive(whole.substr(0, length));
        // Reset and reattach so that the errors checked below belong to this cut only.
        recorder_ = {};
        recorder_.Attach(rar_);
        rar_.List();
        ASSERT_FALSE(recorder_.errors.empty());
        EXPECT_TRUE(recorder_.errors.back() == 12 || recorder_.errors.back() == 13);

        fs::remove_all(Target());
        EXPECT_FALSE(rar_.Extract());
        if (fs::exists(Target() / "b.txt")) {
            EXPECT_EQ(ReadFile(Target() / "b.txt"), "second");
        }
        for (const std::string& name :
             fs::exists(Target()) ? Tree(Target()) : std::vector<std::string>{}) {
            EXPECT_TRUE(name == "d" || name == "a.txt" || name == "b.txt") << name;
        }
    }
}

// The damaged header ends the walk: a.txt is still listed, b.txt is not, and no later entry is
// reached.
TEST_P(EachFormat, DamagedHeaderEndsTheWalkWithCode12AfterTheEntriesBeforeIt) {
    Archive({File("a.txt", "first"), File("b.txt", "second")});
    std::string bytes = ReadFile(rar_.ArchiveName);
    bytes[bytes.find("b.txt") - 3] ^= 0x40;  // a field of b.txt's header
    RarTest::Archive(bytes);
    rar_.List();
    EXPECT_THAT(recorder_.events, ElementsAre("list a.txt", "error 12"));
}

TEST_P(EachFormat, ArchiveWithoutItsEndBlockIsReported) {
    // Without the end block the entry itself still extracts, and the missing end is reported
    // afterwards with 12.
    RarTest::Archive(RarBytes(GetParam(), {File("a.txt", "first")}, false));
    EXPECT_FALSE(rar_.Extract());
    EXPECT_THAT(recorder_.events, ElementsAre("extracting a.txt", "extract a.txt 1", "error 12"));
}

TEST_P(EachFormat, UnsafeNamesAreRefusedLikeCreateErrorsAndTheNextEntryGoesOn) {
    // Absolute paths, drive letters, parent steps, and empty and dot components, in both
    // separators. Each is refused with 16, and the next entry still extracts.
    for (const std::string name :
         {"../x", "/x", "..\\x", "C:\\x", "c:x", "a/../../x", "a//x", "./x", "a/..", "\\x"}) {
        SCOPED_TRACE(name);
        Archive({File(name, "bad"), File("ok.txt", "good")});
        recorder_.events.clear();
        EXPECT_FALSE(rar_.Extract());
        EXPECT_THAT(recorder_.events,
                    ElementsAre("extracting " + NormaliseSeparators(name),
                                "extract " + NormaliseSeparators(name) + " 0", "error 16",
                                "extracting ok.txt", "extract ok.txt 1"));
        EXPECT_THAT(Tree(Outer()), ElementsAre("out", "out/ok.txt"));
        // Listing all of dir_ shows that no refused name wrote anywhere, inside or outside the
        // target.
        EXPECT_THAT(Tree(dir_), ElementsAre("outer", "outer/out", "outer/out/ok.txt", "test.rar"));
    }
}

TEST_P(EachFormat, LinkEntryIsRefusedAndAFileThroughItStaysInside) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    RarWriterEntry link{"lnk", RarEntryKind::Link, outside.string(), kSomeTime, false};
    RarWriterEntry device{"dev", RarEntryKind::Device, "", kSomeTime, false};
    Archive({link, File("lnk/x.txt", "through"), device});
    EXPECT_FALSE(rar_.Extract());
    // Link and device entries are both refused with 16. lnk/x.txt then creates a real folder lnk,
    // so its file stays inside the target.
    EXPECT_THAT(recorder_.events,
                ElementsAre("extracting lnk", "extract lnk 0", "error 16", "extracting lnk/x.txt",
                            "extract lnk/x.txt 1", "extracting dev", "extract dev 0", "error 16"));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::is_symlink(Target() / "lnk"));
    EXPECT_EQ(ReadFile(Target() / "lnk/x.txt"), "through");
}

TEST_P(EachFormat, LinksAlreadyOnDiskAreNeverFollowed) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    fs::create_directories(Target());
    fs::create_directory_symlink(outside, Target() / "folderlink");
    fs::create_symlink(outside / "victim", Target() / "filelink");
    Archive({File("folderlink/x.txt", "escape"), File("filelink", "replaces the link")});
    EXPECT_FALSE(rar_.Extract());
    // Only folderlink/x.txt fails. filelink is replaced by a regular file instead of being written
    // through.
    EXPECT_THAT(recorder_.errors, ElementsAre(16));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::is_symlink(Target() / "filelink"));
    EXPECT_EQ(ReadFile(Target() / "filelink"), "replaces the link");

    // ExtractNewer must not look through the link either.
    recorder_ = {};
    recorder_.Attach(rar_);
    // ExtractNewer fails again on the folder link and still writes nothing outside.
    EXPECT_FALSE(rar_.ExtractNewer());
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_P(EachFormat, StopInsideOnExtractingEndsBeforeTheNextEntry) {
    Archive({File("a.txt", "1"), File("b.txt", "2"), File("c.txt", "3")});
    // Setting Stop inside the first event lets a.txt finish and ends before b.txt. The run counts
    // as success, and Stop reads false afterwards.
    rar_.OnExtracting = [&](TRAR& sender, const RARHeaderData& h) {
        recorder_.events.push_back("extracting " + h.FileName);
        sender.Stop = true;
    };
    EXPECT_TRUE(rar_.Extract());
    EXPECT_THAT(recorder_.events, ElementsAre("extracting a.txt", "extract a.txt 1"));
    EXPECT_FALSE(rar_.Stop);
    EXPECT_THAT(Tree(Target()), ElementsAre("a.txt"));
}

TEST_P(EachFormat, NegativeOnProcessDataResultCancelsAndKeepsNoPartialFile) {
    Archive({File("a.txt", "first"), File("b.txt", "second")});
    fs::create_directories(Target());
    WriteFile(Target() / "a.txt", "old");
    // A negative result cancels the whole operation: a.txt fails without an error event, b.txt is
    // never reached, and the old a.txt stays.
    rar_.OnProcessData = [](TRAR&, const unsigned char*, int, int) { return -1; };
    EXPECT_FALSE(rar_.Extract());
    EXPECT_THAT(recorder_.events, ElementsAre("extracting a.txt", "extract a.txt 0"));
    EXPECT_THAT(Tree(Target()), ElementsAre("a.txt"));
    EXPECT_EQ(ReadFile(Target() / "a.txt"), "old");
}

TEST_P(EachFormat, ExtractNewerComparesDosTimes) {
    // The day field starts at bit 16 in the DOS layout, so subtracting 1 << 16 lowers only the
    // day.
    const std::uint32_t older = kSomeTime - (1u << 16);  // a day earlier
    Archive({File("same.txt", "archive"), File("older.txt", "archive"),
             File("missing.txt", "archive")});
    fs::create_directories(Target());
    for (const auto& [name, time] : {std::pair{"same.txt", kSomeTime}, {"older.txt", older}}) {
        WriteFile(Target() / name, "disk");
        // Only the modification time is set, and UTIME_OMIT leaves the access time as it is.
        const timespec times[2] = {{0, UTIME_OMIT}, {TimeFromDosDateTime(time), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (Target() / name).c_str(), times, 0), 0);
    }
    // Equal times skip the entry, while an older file on disk and a missing file are both
    // extracted.
    EXPECT_TRUE(rar_.ExtractNewer());
    EXPECT_THAT(recorder_.events, ElementsAre("extracting older.txt", "extract older.txt 1",
                                              "extracting missing.txt", "extract missing.txt 1"));
    EXPECT_EQ(ReadFile(Target() / "same.txt"), "disk");
    EXPECT_EQ(ReadFile(Target() / "older.txt"), "archive");
}

TEST_P(EachFormat, ExtractFlatDropsTheFirstFolderOnly) {
    Archive({File(Stored("GAME/sub/a.txt"), "deep"), File("a.txt", "top")});
    rar_.FilesToExtract.Add("GAME/sub/a.txt");
    // GAME/sub/a.txt lands at sub/a.txt, because only the first folder is dropped.
    EXPECT_TRUE(rar_.ExtractFlat());
    EXPECT_THAT(Tree(Target()), ElementsAre("sub", "sub/a.txt"));
    // Replacing the selection picks only a.txt, and the earlier extraction stays on disk.
    rar_.FilesToExtract = std::vector<std::string>{"a.txt"};
    EXPECT_TRUE(rar_.ExtractFlat());
    EXPECT_EQ(ReadFile(Target() / "a.txt"), "top");
    EXPECT_EQ(ReadFile(Target() / "sub/a.txt"), "deep");
}

TEST_P(EachFormat, SelectionComparesWithoutCaseAndEitherSeparator) {
    Archive({File(Stored("docs/readme.txt"), "r"), File("other.txt", "o")});
    // Upper case and a backslash still select the stored docs/readme.txt.
    rar_.FilesToExtract.Add("DOCS\\README.TXT");
    EXPECT_TRUE(rar_.Extract());
    EXPECT_THAT(Tree(Target()), ElementsAre("docs", "docs/readme.txt"));
    // Test follows FilesToTest alone, so the docs file selected for extraction is not tested.
    rar_.FilesToTest.Add("Other.TXT");
    EXPECT_TRUE(rar_.Test());
    EXPECT_THAT(recorder_.events, ::testing::Contains("tested other.txt 1"));
    EXPECT_THAT(recorder_.events, ::testing::Not(::testing::Contains("tested docs/readme.txt 1")));
}

TEST_P(EachFormat, EncryptedEntryAsksForThePasswordThenFailsAndTheNextGoesOn) {
    RarWriterEntry secret = File("secret.txt", "scrambled bytes");
    secret.encrypted = true;
    Archive({secret, File("plain.txt", "plain")});
    std::vector<std::string> asked;
    // Asked once, for the encrypted entry only. Whatever password is given, the entry fails with
    // 22 and plain.txt still extracts.
    rar_.OnReqPassword = [&](TRAR&, const RARHeaderData& h, std::string& password) {
        EXPECT_EQ(h.Flags & kRarEncrypted, kRarEncrypted);
        asked.push_back(h.FileName);
        password = "KvmC5nIs8YtwCx3J";
    };
    EXPECT_FALSE(rar_.Extract());
    EXPECT_THAT(asked, ElementsAre("secret.txt"));
    EXPECT_THAT(recorder_.events,
                ElementsAre("extracting secret.txt", "extract secret.txt 0", "error 22",
                            "extracting plain.txt", "extract plain.txt 1"));
    EXPECT_EQ(TRAR::ErrorText(22), "Encrypted entries are not supported");
    EXPECT_THAT(Tree(Target()), ElementsAre("plain.txt"));
}

TEST_P(EachFormat, StoredCommentIsRaisedOnceBeforeTheEntries) {
    std::ostringstream out;
    RarWriter writer(out, GetParam());
    writer.AddComment("Cheats for everyone");
    writer.Add(File("a.txt", "1"));
    writer.Finish();
    RarTest::Archive(out.str());
    rar_.OnComment = [&](TRAR&, const TComment& comment) {
        // 19 is the character count of the comment text.
        EXPECT_EQ(comment.Length, 19);
        recorder_.events.push_back("comment " + comment.Text);
    };
    rar_.List();
    EXPECT_TRUE(rar_.Extract());
    EXPECT_TRUE(rar_.Test());
    // Each operation raises the comment once, before its first entry event.
    EXPECT_THAT(recorder_.events,
                ElementsAre("comment Cheats for everyone", "list a.txt",
                            "comment Cheats for everyone", "extracting a.txt", "extract a.txt 1",
                            "comment Cheats for everyone", "testing a.txt", "tested a.txt 1"));
}

// A name in UTF-8, and one in a code page (which libarchive cannot turn into
// UTF-8, so that it is compared as bytes).
TEST_P(EachFormat, NonAsciiNamesKeepTheirBytes) {
    // The second name spells the same letter as a single byte instead of UTF-8. Both must reach
    // the disk with their bytes unchanged.
    for (const std::string name : {"L\xC3\xB6sung.txt", "L\xF6sung.txt"}) {
        SCOPED_TRACE(name);
        Archive({File(name, "data")});
        recorder_.events.clear();
        EXPECT_TRUE(rar_.Extract());
        EXPECT_THAT(recorder_.events, ElementsAre("extracting " + name, "extract " + name + " 1"));
        EXPECT_EQ(ReadFile(Target() / name), "data");
    }
}

// RAR 4 archivers store such names in the compressed Unicode form, RAR 5 ones
// in UTF-8; both list and extract under the real name.
TEST_P(EachFormat, JapaneseNamesListAndExtract) {
    const std::string folder = "ゲーム";
    const std::string file = "ゲーム/攻略メモ.txt";
    const std::string mixed = "readme_日本語_version2.txt";
    // Stored gives the format's own separator for the folder and the nested file, and the mixed
    // name sits at the top level.
    Archive({Folder(Stored(folder)), File(Stored(file), "cheat"), File(mixed, "x")});
    rar_.List();
    EXPECT_THAT(recorder_.events, ElementsAre("list " + folder, "list " + file, "list " + mixed));
    recorder_.events.clear();
    EXPECT_TRUE(rar_.Extract());
    EXPECT_THAT(recorder_.events, ElementsAre("extracting " + folder, "extract " + folder + " 1",
                                              "extracting " + file, "extract " + file + " 1",
                                              "extracting " + mixed, "extract " + mixed + " 1"));
    EXPECT_EQ(ReadFile(Target() / file), "cheat");
    EXPECT_EQ(ReadFile(Target() / mixed), "x");
}

// libarchive takes a header that repeats the name before it for the rest of a
// split file and reports it nameless, without data: the second entry must not
// pass as extracted, though empty data and an empty entry would agree.
TEST_F(RarTest, AnEntryLibarchiveReadsOtherwiseFails) {
    // The archive holds two empty RAR 4 entries with the same name. The second must fail with 12,
    // in Extract and Test alike, and b.txt still follows.
    Archive(RarFormat::Rar4, {File("a.txt", ""), File("a.txt", ""), File("b.txt", "2")});
    EXPECT_FALSE(rar_.Extract());
    EXPECT_THAT(recorder_.events,
                ElementsAre("extracting a.txt", "extract a.txt 1", "extracting a.txt",
                            "extract a.txt 0", "error 12", "extracting b.txt", "extract b.txt 1"));
    recorder_.events.clear();
    EXPECT_FALSE(rar_.Test());
    EXPECT_THAT(recorder_.events,
                ElementsAre("testing a.txt", "tested a.txt 1", "testing a.txt", "tested a.txt 0",
                            "error 12", "testing b.txt", "tested b.txt 1"));
}

TEST_F(RarTest, EncryptedHeadersCannotBeListed) {
    std::string bytes = RarBytes(RarFormat::Rar4, {File("a.txt", "1")});
    bytes[7 + 3] |= 0x80;  // the archive header's flag: headers are encrypted
    // The header CRC is the low 16 bits of CRC-32 over the 11 bytes from the type byte to the end
    // of the block. It is recomputed so that only the flag differs.
    const std::uint32_t crc = Crc32(std::string_view(bytes).substr(7 + 2, 11));
    bytes[7] = static_cast<char>(crc & 0xFF);
    bytes[8] = static_cast<char>((crc >> 8) & 0xFF);
    Archive(bytes);
    rar_.List();
    // List raises only 22 and no entry event.
    EXPECT_THAT(recorder_.events, ElementsAre("error 22"));
}

TEST_P(EachFormat, AnEventCannotStartAnotherOperation) {
    Archive({File("a.txt", "1")});
    TRAR other;
    other.ArchiveName = rar_.ArchiveName;
    // An operation started from an event throws logic_error out of the outer Extract, even on a
    // different TRAR object.
    rar_.OnExtracting = [&](TRAR&, const RARHeaderData&) { other.List(); };
    EXPECT_THROW(rar_.Extract(), std::logic_error);
}

// Another thread's operation, started while this one runs, waits for it: it
// raises nothing until this one has raised its last event. The wait for it
// is bounded, as with the lock it never comes.
TEST_P(EachFormat, OperationsOfTwoThreadsTakeTurns) {
    Archive({File("a.txt", "1"), File("b.txt", "2")});
    TRAR other;
    other.ArchiveName = rar_.ArchiveName;
    // There is no trailing slash here, unlike the fixture's target, and the file still lands at
    // other/b.txt.
    other.TargetDir = (dir_ / "other").string();
    std::mutex mutex;
    std::condition_variable otherStarted;
    bool firstRunning = false;
    bool otherEvent = false;
    bool overlapped = false;
    other.OnExtracting = [&](TRAR&, const RARHeaderData&) {
        const std::lock_guard lock(mutex);
        overlapped = overlapped || firstRunning;
        otherEvent = true;
        otherStarted.notify_all();
    };
    std::thread worker;
    bool otherResult = false;
    rar_.OnExtracting = [&](TRAR&, const RARHeaderData& h) {
        if (h.FileName != "a.txt") {
            return;
        }
        std::unique_lock lock(mutex);
        firstRunning = true;
        // The worker starts while rar_ is inside its first event, so its Extract would run
        // alongside unless something makes it wait.
        worker = std::thread([&] { otherResult = other.Extract(); });
        // While the operations take turns, other raises no event here, so this wait ends at its
        // 500 ms limit.
        otherStarted.wait_for(lock, std::chrono::milliseconds(500), [&] { return otherEvent; });
    };
    rar_.OnExtract = [&](TRAR&, const RARHeaderData& h, bool) {
        const std::lock_guard lock(mutex);
        // firstRunning stays true until the extract event of b.txt, the last event rar_ raises.
        firstRunning = h.FileName != "b.txt";
    };
    EXPECT_TRUE(rar_.Extract());
    ASSERT_TRUE(worker.joinable());
    worker.join();
    EXPECT_TRUE(otherResult);
    // overlapped records whether other raised an event while rar_ was still raising its own.
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(ReadFile(dir_ / "other/b.txt"), "2");
}

// A file that is not an archive and an empty name both give 13, and a missing file gives 15. Each
// operation raises just that error and no entry event.
TEST_F(RarTest, FilesThatAreNotArchivesFailToOpenWithoutEntryEvents) {
    const struct {
        const char* what;
        std::string name;
        bool create;
        int code;
    } cases[] = {
        {"not an archive", "text.rar", true, 13},
        {"missing file", "missing.rar", false, 15},
        {"no name", "", false, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rar_.ArchiveName = c.name.empty() ? "" : (dir_ / c.name).string();
        if (c.create) {
            WriteFile(rar_.ArchiveName, "This is a plain text file, not an archive.\r\n");
        }
        // The unary plus turns each captureless lambda into a function pointer, so all three share
        // one element type.
        for (const auto& operation :
             {+[](TRAR& r) { return r.Extract(); }, +[](TRAR& r) { return r.Test(); },
              +[](TRAR& r) {
                  r.List();
                  return false;
              }}) {
            recorder_.events.clear();
            EXPECT_FALSE(operation(rar_));
            EXPECT_THAT(recorder_.events, ElementsAre("error " + std::to_string(c.code)));
        }
    }
    // No failing open creates the target folder.
    EXPECT_FALSE(fs::exists(Target()));
}

TEST(TRARErrorText, CodesHaveTheirMessages) {
    // Codes outside 10 to 20 read as Unknown error. 22 has its own text, which is checked with the
    // encrypted entry.
    const std::pair<int, const char*> texts[] = {
        {10, "End of archive"},
        {11, "Not enough memory to initialize data structures"},
        {12, "CRC error, data damaged"},
        {13, "File is not valid RAR archive"},
        {14, "Unknown comment format"},
        {15, "File open error"},
        {16, "File create error"},
        {17, "File close error"},
        {18, "Read error"},
        {19, "Write error"},
        {20, "Buffer is too small for comment"},
        {9, "Unknown error"},
        {21, "Unknown error"},
    };
    for (const auto& [code, text] : texts) {
        EXPECT_EQ(TRAR::ErrorText(code), text) << code;
    }
}

TEST(NameList, KeepsOneSortedCopyRegardlessOfCaseAndSeparator) {
    // Duplicates by case and separator collapse to one entry: the first spelling is kept, with '/'
    // as separator. Contains matches whole names only.
    NameList list{"b.txt", "A\\x.txt", "B.TXT", "a/X.txt", "c"};
    EXPECT_THAT(list.Names(), ElementsAre("A/x.txt", "b.txt", "c"));
    EXPECT_TRUE(list.Contains("a\\x.TXT"));
    EXPECT_FALSE(list.Contains("a/x.txt2"));
}

}  // namespace
}  // namespace qvl::test
