/*
 * Gathers a module's parts in memory in any order, then WriteTo replays them into a
 * ModuleStreamWriter in file order. That order is the archive, the blocks, the extra records, the
 * games, each game's entries again as the subindex, and then Finish. Archived text blocks put
 * their bytes into the archive and a pointing record into records_.
 */
#include "modulewriter.h"

#include <set>
#include <sstream>
#include <stdexcept>

#include "common/atomicfile.h"
#include "common/codepage.h"
#include "rarwriter.h"

namespace qvl {

void ModuleWriter::AddTextBlock(const std::string& link, const std::vector<std::string>& lines) {
    blocks_.push_back(TextBlock(link, lines));
}

void ModuleWriter::AddArchivedTextBlock(const std::string& link, std::int32_t entry,
                                        const std::vector<std::string>& lines) {
    // The archive entry is named by the decimal number, so entry 12 is stored as "12".
    archiveFiles_.emplace_back(std::to_string(entry), TextBlockBytes(lines));
    records_.push_back({AnsiToDos("\xDF" + link), kBlockInArchive, DirField(entry)});
}

void ModuleWriter::AddArchiveFile(const std::string& name, const std::string& bytes) {
    archiveFiles_.emplace_back(name, bytes);
}

std::string ModuleWriter::ArchiveBytes() const {
    std::ostringstream out;
    RarWriter writer(out, *archive_);
    std::set<std::string> folders;
    for (const auto& [name, bytes] : archiveFiles_) {
        // Every folder prefix is added once before its file. "a/b/c.txt" adds "a", then "a/b", and
        // the set skips folders already added for earlier files.
        for (std::size_t at = name.find('/'); at != std::string::npos;
             at = name.find('/', at + 1)) {
            std::string folder = RarStoredName(name.substr(0, at), *archive_);
            if (folders.insert(folder).second) {
                writer.Add({std::move(folder), RarEntryKind::Folder, "", archiveTime_, false});
            }
        }
        writer.Add(
            {RarStoredName(name, *archive_), RarEntryKind::File, bytes, archiveTime_, false});
    }
    writer.Finish();
    return out.str();
}

void ModuleWriter::AddRawBlock(const std::string& dosName, const std::string& bytes) {
    blocks_.push_back({dosName, bytes});
}

void ModuleWriter::AddKey(const std::string& key, const std::string& value) {
    blocks_.push_back(KeyBlock(key, value));
}

void ModuleWriter::AddRecord(const DirRecord& record) {
    records_.push_back(record);
}

void ModuleWriter::AddGame(GameSource game) {
    games_.push_back(std::move(game));
}

std::string ModuleWriter::Bytes() const {
    std::ostringstream out;
    WriteTo(out);
    return std::move(out).str();
}

void ModuleWriter::WriteTo(std::ostream& out) const {
    // Archived content without SetArchive fails before any byte is written.
    if (!archive_ && !archiveFiles_.empty()) {
        throw std::logic_error("archived blocks and files need an archive");
    }
    ModuleStreamWriter writer(out);
    if (archive_) {
        writer.AddArchive(ArchiveBytes());
    }
    for (const ModuleBlock& block : blocks_) {
        writer.AddBlock(block);
    }
    for (const DirRecord& record : records_) {
        writer.AddRecord(record);
    }
    for (const GameSource& game : games_) {
        writer.AddGame(game);
    }
    // The second pass writes each game's entries again in the same order, which is the subindex
    // that Finish counts against the games.
    for (const GameSource& game : games_) {
        writer.AddSubindexEntries(game.entries);
    }
    writer.Finish();
}

void ModuleWriter::WriteFile(const std::string& path) const {
    // Commit runs only if WriteTo returns without throwing.
    AtomicFile file(path, 0644);
    WriteTo(file.Stream());
    file.Commit();
}

}  // namespace qvl
