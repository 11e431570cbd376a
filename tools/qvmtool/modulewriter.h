#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "modulestreamwriter.h"
#include "rar/rarheaderwalker.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/moduleformat.h"

namespace qvl {

// Collects a module's parts in any order and lays them out as
// ModuleStreamWriter does. Names and texts are given in Windows-1252 and
// stored in code page 850; lines end in CR LF.
//
// A module may also be a RAR archive: the stored archive then comes first
// (readers find its signature only at byte 0) and everything else follows it.
class ModuleWriter {
  public:
    // A text block "ß" + link; a line holding only the end-of-block byte closes it.
    void AddTextBlock(const std::string& link, const std::vector<std::string>& lines);
    // Bytes placed exactly as given, under a directory name given as stored.
    void AddRawBlock(const std::string& dosName, const std::string& bytes);
    // Makes the module start with a stored archive of this format.
    void SetArchive(RarFormat format) { archive_ = format; }
    // The DOS date-time of the archive's entries; 0, the default, stands for
    // the time the module is written.
    void SetArchiveTime(std::uint32_t dosTime) { archiveTime_ = dosTime; }
    bool HasArchive() const { return archive_.has_value(); }
    // A text block "ß" + link held in the archive as the entry named by the
    // decimal number; its directory offset is -2 and its aux the number.
    void AddArchivedTextBlock(const std::string& link, std::int32_t entry,
                              const std::vector<std::string>& lines);
    // A file of the archive (name with "/" between folders); the folders on
    // its way are added as folder entries, as archivers store them.
    void AddArchiveFile(const std::string& name, const std::string& bytes);
    // "[" + key + "]" with its value line.
    void AddKey(const std::string& key, const std::string& value);
    // A directory record that points wherever it says (name as stored).
    void AddRecord(const DirRecord& record);
    void AddGame(GameSource game);
    // The game added last, to add entries to.
    GameSource& LastGame() { return games_.back(); }

    // The whole module file.
    std::string Bytes() const;
    void WriteTo(std::ostream& out) const;
    // Replaces the file at path with the module, readable by everyone.
    void WriteFile(const std::string& path) const;

  private:
    std::string ArchiveBytes() const;

    std::optional<RarFormat> archive_;
    std::uint32_t archiveTime_ = 0;
    std::vector<std::pair<std::string, std::string>> archiveFiles_;  // name, bytes
    std::vector<ModuleBlock> blocks_;
    std::vector<DirRecord> records_;  // records that point nowhere the writer decides
    std::vector<GameSource> games_;
};

}  // namespace qvl
