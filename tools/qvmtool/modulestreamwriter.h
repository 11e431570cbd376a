#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "recordspool.h"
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

// A block under its directory name, both as stored (code page 850).
struct ModuleBlock {
    std::string dosName;
    std::string bytes;
};

// The text block "ß" + link: the lines with CR LF, then the end-of-block line.
ModuleBlock TextBlock(const std::string& link, const std::vector<std::string>& lines);
// The block "[" + key + "]": its value line.
ModuleBlock KeyBlock(const std::string& key, const std::string& value);
// The text block's bytes alone, as an archive holds them.
std::string TextBlockBytes(const std::vector<std::string>& lines);

// Writes a module front to back as its parts come, keeping only the game
// and directory records until the end, and those in temporary files once
// they grow, so that a module of a million games is made in little memory.
// The parts come in the order of the file:
//
//   the module's archive, if any (readers find its signature only at byte 0);
//   the blocks;
//   the games, each writing its entry list;
//   the "subindex": every game's entries once more, in the games' order;
//   Finish(): the "index" on a 72-byte boundary, the directory on a 32-byte
//   boundary, the trailer.
//
// A part out of order raises std::logic_error; a module beyond what its
// 32-bit fields address raises std::length_error.
class ModuleStreamWriter {
  public:
    explicit ModuleStreamWriter(std::ostream& out) : out_(out) {}

    void AddArchive(std::string_view bytes);
    void AddBlock(const ModuleBlock& block);
    // A directory record that points wherever it says; placed after the
    // blocks' records.
    void AddRecord(const DirRecord& record);
    void AddGame(const GameSource& game);
    void AddSubindexEntries(const std::vector<EntryDescription>& entries);
    void Finish();

  private:
    enum class Part { Archive, Blocks, Games, Subindex, Done };

    void Enter(Part part);
    void Put(std::string_view bytes);
    void PadTo(std::size_t boundary);
    void Put(RecordSpool& records);
    ByteOffset Offset() const { return ByteOffset(static_cast<std::int64_t>(size_)); }

    std::ostream& out_;
    std::uint64_t size_ = 0;
    Part part_ = Part::Archive;
    // Encoded records: a game keeps its 72-byte record, not its entries.
    RecordSpool blockRecords_;
    RecordSpool otherRecords_;
    RecordSpool gameRecords_;
    std::int64_t entries_ = 0;
    std::int64_t subindexEntries_ = 0;
    ByteOffset subindexStart_;
};

}  // namespace qvl
