/*
 * Two helpers that drive a TRAR component through its fields and calls. ListEntryFolder lists the
 * stored entries under one folder of an archive. UnpackFlat extracts a chosen list of entries into
 * a target folder through ExtractFlat.
 */
#include "viewer/maincontrol/htmlarchive.h"

#include "common/casefold.h"
#include "common/paths.h"
#include "rar/rarheaderwalker.h"

namespace qvl {

std::vector<std::string> ListEntryFolder(TRAR& rar, const std::string& archive,
                                         const std::string& folder) {
    // The trailing slash keeps folder "ab" from also matching entries stored under "abc/".
    const std::string prefix = NormaliseSeparators(folder) + "/";
    std::vector<std::string> files;
    rar.ArchiveName = archive;
    rar.OnListFile = [&prefix, &files](TRAR&, const RARHeaderData& file) {
        if ((file.FileAttr & kAttrDirectory) == 0 && StartsWithFoldAZ(file.FileName, prefix)) {
            files.push_back(file.FileName);
        }
    };
    rar.List();
    // The callback holds references to this function's locals, so it is cleared before they go out
    // of scope.
    rar.OnListFile = nullptr;
    return files;
}

bool UnpackFlat(TRAR& rar, const std::string& archive, const std::vector<std::string>& files,
                const std::string& target) {
    if (files.empty()) {
        return false;  // an empty selection would unpack the whole archive
    }
    rar.ArchiveName = archive;
    rar.FilesToExtract.Clear();
    for (const std::string& file : files) {
        rar.FilesToExtract.Add(file);
    }
    rar.TargetDir = target;
    return rar.ExtractFlat();
}

}  // namespace qvl
