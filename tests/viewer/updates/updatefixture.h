// A program directory, an update folder, a temporary folder and the user's
// settings, all private to one test, with an installer working on them.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "common/dosdatetime.h"
#include "platform/registry.h"
#include "rar/rarfixture.h"
#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/updates/scriptedupdateui.h"
#include "viewer/updates/updateinstaller.h"

namespace qvl::test {

// 2025-06-01 10:00:00, newer than kSomeTime.
inline constexpr std::uint32_t kNewerTime = (45u << 25) | (6u << 21) | (1u << 16) | (10u << 11);

using ZipMember = std::pair<std::string, std::string>;  // name, bytes

// Builds a ZIP file with libarchive from name and byte pairs. Each member is a regular file with
// mode 0644, and its size is set before its bytes are written so that the header matches the data.
// Names are stored exactly as given, so a test can put in members such as "../x" or "/x".
inline void WriteZip(const std::string& path, const std::vector<ZipMember>& members) {
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    ASSERT_EQ(archive_write_open_filename(zip, path.c_str()), ARCHIVE_OK);
    for (const auto& [name, bytes] : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_write_header(zip, entry);
        archive_write_data(zip, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
}

// Sets only the modification time, converted from a packed DOS date and time, and sets the access
// time to now. The installer compares module times against the times in the archives, so tests pin
// both sides to known values.
inline void SetDosTime(const std::string& path, std::uint32_t dosTime) {
    const timespec times[2] = {{0, UTIME_NOW}, {TimeFromDosDateTime(dosTime), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Gives each test its own program directory, update folder, temporary folder and settings folder,
// with one installer working on them. A second call to Install() reuses the same registry, so it
// sees the update log that the first call wrote.
class UpdateTest : public ::testing::Test {
  protected:
    // These are the English texts that the installer and the report look up. Tests compare against
    // the upper-case forms, for example "label: TESTING a.qvu" or "DONE WITH ERRORS".
    void SetUp() override {
        program_.Write(
            "lang_eng.qvm",
            {"VERSION=1.42", "LANGUAGE=English", "1047=EXTRACTION FAILED %s", "1048=TEST FAILED %s",
             "1049=FROM %s?", "1050=PICK", "1051=INSTALLING", "1052=TESTING %s",
             "1053=UNPACKING %s", "1054=EXTRACTING", "1055=DONE", "1056=DONE WITH ERRORS",
             "1057=NOTHING NEW", "1058=Installed:", "1059=Up to date:", "1060=Not extracted:",
             "1061=Not tested:", "1062=CLOSING"});
        language_.LoadLanguage("lang_eng.qvm");
    }

    std::string Program() const { return program_.Path(); }
    std::string Updates() const { return updates_.Path(); }

    // A module in place in the program directory, with its time.
    std::string Module(const std::string& name, const std::string& bytes,
                       std::uint32_t dosTime = kSomeTime) const {
        // Paths are joined by plain concatenation, so Program() ends in a separator. Parent
        // folders are created so that nested names such as "modules/pc.qvm" can be written.
        const std::string path = Program() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
        SetDosTime(path, dosTime);
        return path;
    }
    // Writes a RAR4 archive into the update folder and returns its path.
    std::string Update(const std::string& name, const std::vector<RarWriterEntry>& entries) const {
        return updates_.Write(name, RarBytes(RarFormat::Rar4, entries));
    }
    std::string ProgramFile(const std::string& name) const { return ReadFile(Program() + name); }

    UpdateResult Install() { return installer_.Install(Updates()); }

    // The declaration order matters. program_ and config_ must be constructed before language_ and
    // registry_ read their paths, and all of them before installer_ is built over them. Reordering
    // these members would hand unconstructed objects to the constructors that follow.
    LanguageFolder program_;
    TempDir updates_;
    TempDir temp_;
    TempDir config_;
    Language language_{program_.Path()};
    Registry registry_{RegistryRoot::CurrentUser, config_.Path()};
    RecordingUpdateFeedback feedback_;
    UpdateInstaller installer_{language_, registry_, feedback_, program_.Path(), temp_.Path()};
};

}  // namespace qvl::test
