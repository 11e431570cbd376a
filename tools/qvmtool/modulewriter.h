#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rar/rarheaderwalker.h"
#include "viewer/database/entrydescription.h"
#include "viewer/database/moduleformat.h"

namespace qvl {

// A game to be written to a module's "index", with its entry list. Texts are
// Windows-1252.
struct GameSource {
    std::string name;
    std::uint8_t news = 0;
    // The flag word as stored; when absent it is the news marker plus the
    // language bits that the entries' languages call for.
    std::optional<std::uint16_t> flags;
    std::vector<EntryDescription> entries;
};

// Lays out a module file: blocks from byte 0, entry lists, the "subindex",
// the "index" on a 72-byte boundary, then the directory on a 32-byte boundary
// and the trailer. Names and texts are given in Windows-1252 and stored in code
// page 850; lines end in CR LF.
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

  private:
    struct Block {
        std::string dosName;
        std::string bytes;
    };
    std::string ArchiveBytes() const;

    std::optional<RarFormat> archive_;
    std::uint32_t archiveTime_ = 0;
    std::vector<std::pair<std::string, std::string>> archiveFiles_;  // name, bytes
    std::vector<Block> blocks_;
    std::vector<DirRecord> records_;  // records that point nowhere the writer decides
    std::vector<GameSource> games_;
};

// Writes bytes to path through a temporary file in the same folder, so that a
// reader sees the old file or the new one, never a part.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace qvl
