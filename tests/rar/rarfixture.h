// Archives for the tests, written by our own RAR writer into a private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "rar/trar.h"
#include "rarwriter.h"
#include "support/readfile.h"

namespace qvl {

// Test names and messages say which format a case ran with.
inline void PrintTo(RarFormat format, std::ostream* out) {
    *out << (format == RarFormat::Rar4 ? "RAR 4" : "RAR 5");
}

}  // namespace qvl

namespace qvl::test {

// 2024-03-05 12:34:56.
inline constexpr std::uint32_t kSomeTime =
    (44u << 25) | (3u << 21) | (5u << 16) | (12u << 11) | (34u << 5) | (56u / 2);

inline RarWriterEntry File(std::string name, std::string data, std::uint32_t time = kSomeTime) {
    return {std::move(name), RarEntryKind::File, std::move(data), time, false};
}
inline RarWriterEntry Folder(std::string name) {
    return {std::move(name), RarEntryKind::Folder, "", kSomeTime, false};
}

inline std::string RarBytes(RarFormat format, const std::vector<RarWriterEntry>& entries,
                            bool finish = true) {
    std::ostringstream out;
    RarWriter writer(out, format);
    for (const RarWriterEntry& entry : entries) {
        writer.Add(entry);
    }
    if (finish) {
        writer.Finish();
    }
    return out.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every name below a folder, relative to it, in order.
inline std::vector<std::string> Tree(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a component reported, in order: "extracting NAME", "extract NAME 1",
// "error 12", ...
struct Recorder {
    std::vector<std::string> events;
    std::vector<int> errors;

    void Attach(TRAR& rar) {
        rar.OnError = [this](TRAR&, int code) {
            errors.push_back(code);
            events.push_back("error " + std::to_string(code));
        };
        rar.OnListFile = [this](TRAR&, const RARHeaderData& h) {
            events.push_back("list " + h.FileName);
        };
        rar.OnExtracting = [this](TRAR&, const RARHeaderData& h) {
            events.push_back("extracting " + h.FileName);
        };
        rar.OnExtract = [this](TRAR&, const RARHeaderData& h, bool result) {
            events.push_back("extract " + h.FileName + (result ? " 1" : " 0"));
        };
        rar.OnTesting = [this](TRAR&, const RARHeaderData& h) {
            events.push_back("testing " + h.FileName);
        };
        rar.OnTested = [this](TRAR&, const RARHeaderData& h, bool result) {
            events.push_back("tested " + h.FileName + (result ? " 1" : " 0"));
        };
    }
};

// A private folder with an archive in it and a target folder "out/" below a
// folder "outer/", so that tests can see whether anything left the target.
class RarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvlrarXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(Outer());
        recorder_.Attach(rar_);
        rar_.ArchiveName = (dir_ / "test.rar").string();
        rar_.TargetDir = Target().string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Outer() const { return dir_ / "outer"; }
    std::filesystem::path Target() const { return Outer() / "out"; }

    void Archive(const std::string& bytes) { WriteFile(rar_.ArchiveName, bytes); }
    void Archive(RarFormat format, const std::vector<RarWriterEntry>& entries) {
        Archive(RarBytes(format, entries));
    }

    std::filesystem::path dir_;
    TRAR rar_;
    Recorder recorder_;
};

}  // namespace qvl::test
