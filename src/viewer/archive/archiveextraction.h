// What the archive panel's buttons do, without the panel: list an entry,
// choose the files to extract, run the extraction and say how it went.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rar/trar.h"
#include "viewer/archive/archivelisting.h"
#include "viewer/archive/extractionfeedback.h"
#include "viewer/archive/rarhandlers.h"
#include "viewer/database/language.h"
#include "viewer/database/rarblocksource.h"

namespace qvl {

inline constexpr const char* kNoFilesToExtract = "UNRAR: No files to extract";
inline constexpr int kExtractedString = 1157;
inline constexpr int kExtractFailedString = 1158;

// Stored names to unpack, without their first folder, into a folder.
struct ExtractJob {
    std::vector<std::string> names;
    std::string targetDir;
};

class ArchiveExtraction {
  public:
    ArchiveExtraction(const Language& language, ExtractionFeedback& feedback);

    RarHandlers& Handlers() { return handlers_; }
    const std::vector<ArchiveRow>& Rows() const { return listing_.Rows(); }

    // Lists the files of the entry whose folder is `link` in the module
    // archive `archiveName`.
    void ShowArchive(const std::string& archiveName, const std::string& link);

    // extractClick: the selected rows, or every row when none is selected
    // (`selected` runs parallel to Rows()). Without rows it tells the user,
    // naming the game and tab in `heading`, and gives nothing.
    std::optional<ExtractJob> ExtractJobFor(const std::vector<bool>& selected,
                                            const std::string& destination,
                                            const std::string& heading);

    // rarfilesDblClick: the row alone, into the temporary folder. A copy that
    // an earlier open left there goes first, so that only what this run
    // writes can be opened.
    ExtractJob OpenJobFor(std::size_t row, const std::string& tempDir) const;
    // The file to open once the open job of `row` has ended: the one it wrote
    // inside the temporary folder. Empty after a failure, which it reports
    // unless the user cancelled, and for a name that leads out of the folder.
    std::string FinishOpen(std::size_t row, const std::string& tempDir, bool ok);

    // Runs a job; safe on a worker thread while the caller waits for it.
    bool Run(const ExtractJob& job);
    void Cancel() { handlers_.Cancel(); }

    // The closing message of extractClick: 1157 on success unless the HTML
    // export runs, 1158 on failure; nothing after the user cancelled.
    void Finish(bool ok, bool exportRun);

  private:
    const Language& language_;
    ExtractionFeedback& feedback_;
    TRAR rar_;
    ArchiveListing listing_;
    RarHandlers handlers_;
};

}  // namespace qvl
