// The HTML export: one system of the database in one cheat language as data
// files, ZIP archives and an export index for the maker's web site.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "viewer/archive/archiveextraction.h"
#include "viewer/export/exporthost.h"
#include "viewer/export/exportrecord.h"
#include "viewer/export/exportsource.h"

namespace qvl {

// The check boxes of the export window.
struct ExportOptions {
    bool onlynew = false;   // data files and ZIPs only of marked entries
    bool nonewimg = false;  // no "new" marks in the index
    bool nozip = false;     // archive entries are listed, not unpacked and zipped
    bool site = false;      // also static pages for any browser
};

struct ExportPlaces {
    std::string exportDir;  // with a trailing "/"
    std::string tempDir;    // with a trailing "/"; archives are unpacked below it
    std::string webSite;    // named in every ZIP archive
    std::string archivePassword;
};

// The command-line switch that starts the viewer for the export.
inline constexpr const char* kExportSwitch = "/EXPORTHTML";

// The record file, left in the export folder.
inline constexpr const char* kRecordFile = "HTMLTMP.QVL";
// Where an archive entry's files wait below the temporary folder to be zipped.
inline constexpr const char* kArchiveTempFolder = "QVLARCTMP/";

class HtmlExporter {
  public:
    // An archive's messages reach the user through `feedback`.
    HtmlExporter(ExportSource& source, ExportHost& host, ExtractionFeedback& feedback,
                 ExportPlaces places);

    // Exports every game of the source's system but the first, as the viewer
    // shows them. False when the export refuses to start (no single cheat
    // language) or the host stops it; IoError when a folder or file cannot be written, which ends
    // the export at once.
    bool Run(const ExportOptions& options);

    // The export's folder of the system's data files, with a trailing "/".
    std::string DataDir() const { return places_.exportDir + suffix_ + "/"; }
    std::string ArchiveDir() const { return places_.exportDir + "arc/" + suffix_ + "/"; }
    std::string IndexFile() const { return places_.exportDir + suffix_ + ".ind"; }

  private:
    void MakeFolders();
    void MakeExportDir(const std::string& folder);
    void FindLastTexts();
    // Whether the entry's data file or ZIP is written, by its mark.
    bool Written(const EntryRow& row) const;
    void ExportGame(int n, std::ostream& records);
    void ExportEntry(const EntryRow& row, const std::string& game, bool logged,
                     std::ostream& records);
    std::string ExportText(const EntryRow& row, const std::string& game);
    std::string ExportArchive(const EntryRow& row, const std::string& game);
    void ZipFolder(const std::string& name);
    // The exported entries, as the record file holds them.
    std::vector<ExportRecord> WriteIndex();

    ExportSource& source_;
    ExportHost& host_;
    ExportPlaces places_;
    ExportOptions options_;
    std::string suffix_;
    int game_ = 0;  // the game being exported
    // By data file name, the game and tab of the text written under it.
    std::map<std::string, std::pair<int, int>> lastTexts_;
    ArchiveExtraction extraction_;
};

}  // namespace qvl
