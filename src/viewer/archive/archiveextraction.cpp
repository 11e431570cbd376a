/*
 * Turns the archive panel's actions into runs of one shared TRAR component. ShowArchive empties
 * the listing and lists the module archive, and the handlers turn each list event into a row.
 * ExtractJobFor or OpenJobFor then build an ExtractJob from those rows, and Run hands it to the
 * component. Finish or FinishOpen report the outcome unless the handlers saw a cancel. A job
 * always refers to the rows of the last ShowArchive.
 */
#include "viewer/archive/archiveextraction.h"

#include <filesystem>
#include <system_error>

namespace qvl {
namespace {

// Where the flat extraction of the row puts its file in the temporary folder,
// by the whole stored name (the shown one may be cut); nothing for a name that
// would lead out of the folder.
std::optional<std::string> OpenedFile(const ArchiveRow& row, const std::string& tempDir) {
    // Drops the stored name's first folder, as the flat extraction does: "MOD/entry/a.txt" becomes
    // "entry/a.txt"; with no '/', npos + 1 wraps to 0 and the whole name stays.
    const std::filesystem::path below(row.full.substr(row.full.find('/') + 1));
    // A name such as "MOD/" leaves nothing, and an absolute remainder would replace tempDir when
    // joined, so neither names a file inside the folder.
    if (below.empty() || below.is_absolute()) {
        return std::nullopt;
    }
    // Any ".." component could climb out of the temporary folder, so such a name gets no path at
    // all.
    for (const auto& part : below) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return tempDir + kRarTempFolder + below.string();
}

}  // namespace

// handlers_ is declared after rar_ and listing_, so both exist when its constructor assigns the
// component's events.
ArchiveExtraction::ArchiveExtraction(const Language& language, ExtractionFeedback& feedback)
    : language_(language), feedback_(feedback), handlers_(rar_, listing_, feedback) {}

void ArchiveExtraction::ShowArchive(const std::string& archiveName, const std::string& link) {
    // Reset comes first: list events append to the rows and filter by the new prefix.
    listing_.Reset(link);
    rar_.ArchiveName = archiveName;
    rar_.List();
}

std::optional<ExtractJob> ArchiveExtraction::ExtractJobFor(const std::vector<bool>& selected,
                                                           const std::string& destination,
                                                           const std::string& heading) {
    const std::vector<ArchiveRow>& rows = listing_.Rows();
    // With no rows the heading and message, joined by a carriage return, go to the user and no job
    // is made.
    if (rows.empty()) {
        feedback_.ShowMessage(heading + "\r" + kNoFilesToExtract);
        return std::nullopt;
    }
    bool any = false;
    // `selected` may be shorter than the rows; a missing entry counts as unselected. E.g. three
    // rows with {false, true} take rows[1] alone, and {} takes all three.
    for (std::size_t i = 0; i < rows.size() && !any; ++i) {
        any = i < selected.size() && selected[i];
    }
    ExtractJob job{{}, destination};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!any || (i < selected.size() && selected[i])) {
            job.names.push_back(rows[i].full);
        }
    }
    return job;
}

ExtractJob ArchiveExtraction::OpenJobFor(std::size_t row, const std::string& tempDir) const {
    // at() throws for a row beyond the listing. The earlier copy is removed, with errors ignored,
    // so FinishOpen's test cannot find a stale file.
    const std::optional<std::string> stale = OpenedFile(listing_.Rows().at(row), tempDir);
    if (stale) {
        std::error_code ignored;  // what stays cannot be opened: the job must replace it
        std::filesystem::remove(*stale, ignored);
    }
    // The target is the RAR temporary folder, where the flat extraction lands at the path
    // OpenedFile computes.
    return {{listing_.Rows().at(row).full}, tempDir + kRarTempFolder};
}

std::string ArchiveExtraction::FinishOpen(std::size_t row, const std::string& tempDir, bool ok) {
    if (handlers_.Cancelled()) {
        return {};
    }
    const std::optional<std::string> file = OpenedFile(listing_.Rows().at(row), tempDir);
    // A failed run, a name leading out of the folder or no regular file at the expected path all
    // show string 1158 and give an empty path.
    if (!ok || !file || !std::filesystem::is_regular_file(*file)) {
        feedback_.ShowError(language_.LangText(kExtractFailedString));
        return {};
    }
    return *file;
}

bool ArchiveExtraction::Run(const ExtractJob& job) {
    // Both the handlers' flag and the component's Stop are cleared, else an earlier Cancel would
    // stop this run at its first data event.
    handlers_.Rearm();
    rar_.Stop = false;
    // Cleared so that names of an earlier job do not carry over.
    rar_.FilesToExtract.Clear();
    for (const std::string& name : job.names) {
        rar_.FilesToExtract.Add(name);
    }
    rar_.TargetDir = job.targetDir;
    return rar_.ExtractFlat();
}

void ArchiveExtraction::Finish(bool ok, bool exportRun) {
    if (handlers_.Cancelled()) {
        return;
    }
    // A failure is shown even during an export run; only the success message is left out then.
    if (!ok) {
        feedback_.ShowError(language_.LangText(kExtractFailedString));
    } else if (!exportRun) {
        feedback_.ShowInformation(language_.LangText(kExtractedString));
    }
}

}  // namespace qvl
