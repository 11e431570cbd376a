// A small database for the HTML export, built by the module writer: one
// system "PC" whose games cover every kind of entry and the names the export
// must make safe, and a host that records what the user would have seen.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "modulesource.h"
#include "rar/zipmembers.h"
#include "support/tempdir.h"
#include "viewer/export/exporthost.h"
#include "viewer/export/htmlexporter.h"

namespace qvl::test {

// Sorted by name, the list starts with the two "!" games; "1942" is new.
inline constexpr const char* kExportModule =
    "@text guide\n"
    "\n\nFirst line\n  two  blanks <b> & \"q\" 'a'\nLast line\n\n~G\nNur deutsch\n"
    "@text a.b\nproportional tips\n"
    "@text ab\nthe later text\n"
    "@text plain\nplain \xC3\xA4 text\n"
    "@text credits\nsomebody\n"
    "@game !Aaa first\n"
    "@entry pc.qvm | guide | Text | Text | 1 | 1 | E | d | First game\n"
    "@game !Bbb hidden\n"
    "@entry pc.qvm | guide | Text | Text | 1 | 1 | E | d | Hidden game\n"
    "@game 1942 Strike | news=1\n"
    "@entry pc.qvm | guide | Spielers | Player's Guide | 1 | 2 | E | d | The guide\n"
    "@entry pc.qvm | www.quorvel.example/1942?x=1&y=2 | Web | Web site | 4 | 0 | E | d | Site\n"
    "@game Aladdin: Street & Sewer\n"
    "@entry pc.qvm | a.b | Tipps | Tips | 5 | 1 | E | d | Tips\n"
    "@entry pc.qvm | ab | Spaeter | Same name later | 1 | 0 | E | d | Later\n"
    "@entry arc.qvm | cheats | Cheats | Cheats | 2 | 1 | E | d | Cheat files: all\n"
    "@entry arc.qvm | site | Seiten | Pages | 3 | 0 | E | d | The pages\n"
    "@entry pc.qvm | credits | Credits | Credits | 6 | 0 | E | d | Credits\n"
    "@entry pc.qvm | plain | Rein | Plain | 7 | 0 | E | d | Plain\n"
    "@game Zelda\n"
    "@entry arc.qvm | nofiles | Dateien | Files | 2 | 0 | E | d | No files\n"
    "@entry bad.qvm | x | Kaputt | Broken | 2 | 0 | E | d | Broken\n"
    "@game \xC3\x84rger | news=2\n"
    "@entry pc.qvm | http://x.example/ | Web | Web | 4 | 2 | E | d | Link\n";

// The archive entries' files; "cheats" holds a folder.
inline constexpr const char* kArchiveModule =
    "@archive rar4\n"
    "@file cheats/readme.txt\nread me\n"
    "@file cheats/sub/more.txt\nmore\n"
    "@file site/index.html\n<html>start</html>\n"
    "@file other/x.txt\nnot this entry's\n";

// Builds a program folder in a fresh temporary folder holding the system list, the modules, a file
// that is not an archive and an English language file, which the constructor loads last. A second
// TempDir serves as the export's temporary folder. Each test fixture holds its own instance, so no
// run sees another's files.
class ExportDatabaseFolder {
  public:
    ExportDatabaseFolder() {
        // The systems text ends with pc.qvm, the module that is filled from kExportModule two
        // lines further on.
        Module("systems.qvm", "@text systems\nADD\nPC\nPC\nPC\npc.qvm\n");
        Module("genind.qvm", "@text errlink\nThis text is missing.\n");
        Module("pc.qvm", kExportModule);
        Module("arc.qvm", kArchiveModule);
        // Written raw rather than through ParseModuleSource, so Zelda's entry on bad.qvm names a
        // module that is not an archive. The exporter tests expect an UNRAR message and a ZIP
        // holding only the note.
        dir_.Write("bad.qvm", "not an archive at all");
        dir_.Write("lang_eng.qvm",
                   "VERSION=1.42\r\nLANGUAGE=English\r\n1151=No entries\r\n1158=Failed.\r\n");
        // The bare file name is enough because language_ was created with dir_.Path() as its
        // folder.
        language_->LoadLanguage("lang_eng.qvm");
    }

    const std::string& Dir() const { return dir_.Path(); }
    const Language& Lang() const { return *language_; }
    // Appends straight to dir_.Path(), which therefore ends with a separator. The exporter tests
    // build their expected log lines from this exact string, trailing slash included.
    std::string ExportDir() const { return dir_.Path() + "EXPORTHTML/"; }
    std::string Temp() const { return temp_.Path(); }

    // English by default; the exporter tests pass German to get the pc_ger folders and Both to see
    // the run refused.
    ExportDatabase Database(CheatLanguage cheatlng = CheatLanguage::English) const {
        ExportDatabase database;
        database.programDir = dir_.Path();
        database.tempDir = temp_.Path();
        database.cheatlng = cheatlng;
        return database;
    }
    // The third field is the site address that reappears in the note packed into every ZIP.
    ExportPlaces Places() const {
        return {ExportDir(), temp_.Path(), "http://www.quorvel.example/", ""};
    }

    // Compiles module source text into module bytes under the given name, so a test can add or
    // replace a module after construction.
    void Module(const std::string& name, const std::string& source) const {
        dir_.Write(name, ParseModuleSource(source, name).Bytes());
    }

  private:
    TempDir dir_;
    TempDir temp_;
    // Initialised from dir_, which works because members are built in declaration order and dir_
    // is declared first; placed above dir_, this line would read an unbuilt TempDir.
    std::unique_ptr<Language> language_ = std::make_unique<Language>(dir_.Path());
};

// Takes the place of the user interface: it keeps every log line and counts settings saves and
// loads. Stopped turns true once the log holds stopAfterLines lines, which lets a test stop the
// export after a chosen number of messages.
struct RecordingHost : ExportHost {
    std::vector<std::string> log;
    int saves = 0;
    int loads = 0;

    void Log(const std::string& line) override { log.push_back(line); }
    void SaveSettings() override { ++saves; }
    void LoadSettings() override { ++loads; }
    bool Stopped() const override { return static_cast<int>(log.size()) >= stopAfterLines; }

    // 1 << 30 is 1073741824 lines, far more than any run here logs, so by default the export is
    // never stopped.
    int stopAfterLines = 1 << 30;
};

// Binary mode keeps CR LF and bytes above 127 as written; a missing file gives an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files below a folder, relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace qvl::test
