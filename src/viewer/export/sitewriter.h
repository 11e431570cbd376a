// Static pages of an export that any browser reads without the web site's
// scripts: a start page of index letters, a page per letter listing its
// games, and a page per game with its entries. Plain HTML5 in UTF-8 and one
// style sheet; no script.
#pragma once

#include <string>
#include <vector>

#include "viewer/export/exportrecord.h"

namespace qvl {

struct SiteSource {
    std::string exportDir;   // with a trailing "/"
    std::string suffix;      // the system's folder name in the export
    std::string systemName;  // Windows-1252
};

class SiteWriter {
  public:
    explicit SiteWriter(SiteSource source);

    // The folder the pages go to, with a trailing "/".
    std::string Folder() const { return source_.exportDir + "site/" + source_.suffix + "/"; }

    // Writes the pages of the exported entries: a text entry shows its data
    // file, an archive links its ZIP and a web link its page; what was not
    // written (only new entries, no ZIPs) is said so. IoError when a page
    // cannot be written.
    void Write(const std::vector<ExportRecord>& records) const;

  private:
    struct Game {
        std::string name;  // Windows-1252
        std::vector<const ExportRecord*> entries;
    };

    std::string GamePage(const Game& game, const std::string& letterPage) const;
    std::string EntryBody(const ExportRecord& record) const;
    std::string TextBody(const std::string& dataFile) const;
    std::string ArchiveBody(const std::string& link) const;

    SiteSource source_;
};

}  // namespace qvl
