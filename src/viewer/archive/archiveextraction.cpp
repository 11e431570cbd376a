#include "viewer/archive/archiveextraction.h"

namespace qvl {

ArchiveExtraction::ArchiveExtraction(const Language& language, ExtractionFeedback& feedback)
    : language_(language), feedback_(feedback), handlers_(rar_, listing_, feedback) {}

void ArchiveExtraction::ShowArchive(const std::string& archiveName, const std::string& link) {
    listing_.Reset(link);
    rar_.ArchiveName = archiveName;
    rar_.List();
}

std::optional<ExtractJob> ArchiveExtraction::ExtractJobFor(const std::vector<bool>& selected,
                                                           const std::string& destination,
                                                           const std::string& heading) {
    const std::vector<ArchiveRow>& rows = listing_.Rows();
    if (rows.empty()) {
        feedback_.ShowMessage(heading + "\r" + kNoFilesToExtract);
        return std::nullopt;
    }
    bool any = false;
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
    return {{listing_.Rows().at(row).full}, tempDir + kRarTempFolder};
}

std::string ArchiveExtraction::TempFile(std::size_t row, const std::string& tempDir) const {
    return tempDir + kRarTempFolder + listing_.Rows().at(row).file;
}

bool ArchiveExtraction::Run(const ExtractJob& job) {
    handlers_.Rearm();
    rar_.Stop = false;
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
    if (!ok) {
        feedback_.ShowError(language_.LangText(kExtractFailedString));
    } else if (!exportRun) {
        feedback_.ShowInformation(language_.LangText(kExtractedString));
    }
}

}  // namespace qvl
