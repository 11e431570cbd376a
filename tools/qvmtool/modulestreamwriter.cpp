/*
 * Encodes module parts into stored bytes and writes them in file order through ModuleStreamWriter.
 * Helpers turn text lines, key values, entry lists and directory records into bytes, converting
 * Windows-1252 to code page 850 and ending each line with CR LF. The writer emits each part at
 * once and uses the running byte count as the current offset. Directory and game records wait in
 * RecordSpools until Finish appends the index, the directory and the trailer. Enter keeps the
 * parts in order and notes where the subindex begins.
 */
#include "modulestreamwriter.h"

#include <stdexcept>

#include "common/codepage.h"

namespace qvl {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfBlock = 0x1A;

// An entry with no language counts as 'B'. 'G' sets only the German bit, 'E' only the English bit,
// and any other letter sets both. Entries marked E and G together give both bits.
std::uint16_t LanguageBits(const std::vector<EntryDescription>& entries) {
    std::uint16_t bits = 0;
    for (const EntryDescription& entry : entries) {
        const char mark = entry.language.empty() ? 'B' : entry.language[0];
        if (mark != 'G' && mark != 'g') {
            bits |= kHasEnglish;
        }
        if (mark != 'E' && mark != 'e') {
            bits |= kHasGerman;
        }
    }
    return bits;
}

void AppendLine(std::string& out, std::string_view ansi) {
    out += AnsiToDos(ansi);
    out += kLineEnd;
}

// Each entry is nine lines in a fixed order, with type and mark as decimal text.
std::string EntryListBytes(const std::vector<EntryDescription>& entries) {
    std::string out;
    for (const EntryDescription& e : entries) {
        for (const std::string& line :
             {e.module, e.link, e.germanLabel, e.englishLabel, std::to_string(e.type),
              std::to_string(e.mark), e.language, e.germanDescription, e.englishDescription}) {
            AppendLine(out, line);
        }
    }
    return out;
}

std::string DirRecordBytes(const DirRecord& record) {
    unsigned char bytes[kDirRecordSize];
    EncodeDirRecord(record, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), kDirRecordSize);
}

}  // namespace

// The block ends with a line holding only the end-of-block byte; an empty list yields just that
// line.
std::string TextBlockBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        AppendLine(bytes, line);
    }
    bytes += kEndOfBlock;
    bytes += kLineEnd;
    return bytes;
}

ModuleBlock TextBlock(const std::string& link, const std::vector<std::string>& lines) {
    // The prefix byte and the link are converted to code page 850 together.
    return {AnsiToDos("\xDF" + link), TextBlockBytes(lines)};
}

ModuleBlock KeyBlock(const std::string& key, const std::string& value) {
    ModuleBlock block{AnsiToDos("[" + key + "]"), {}};
    AppendLine(block.bytes, value);
    return block;
}

// A part may repeat but may not go back. The first move from Games or earlier to a later part
// records the offset as the subindex start. If there are no games, that is where Finish begins.
void ModuleStreamWriter::Enter(Part part) {
    if (part < part_) {
        throw std::logic_error("the parts of a module are written in the order of the file");
    }
    if (part_ <= Part::Games && part > Part::Games) {
        subindexStart_ = Offset();
    }
    part_ = part;
}

void ModuleStreamWriter::Put(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    size_ += bytes.size();
}

void ModuleStreamWriter::Put(RecordSpool& records) {
    records.WriteTo(out_);
    size_ += records.Size();
}

void ModuleStreamWriter::PadTo(std::size_t boundary) {
    // The outer modulo makes an aligned size pad nothing. For size 100 and boundary 72, 100 % 72 =
    // 28 and 72 - 28 = 44, so the output reaches 144.
    const std::size_t padding = (boundary - size_ % boundary) % boundary;
    Put(std::string(padding, '\0'));
}

void ModuleStreamWriter::AddArchive(std::string_view bytes) {
    if (size_ != 0) {
        throw std::logic_error("a module's archive comes first");
    }
    Put(bytes);
}

void ModuleStreamWriter::AddBlock(const ModuleBlock& block) {
    Enter(Part::Blocks);
    // The record is taken before Put, so it points at the block's first byte; its aux is 0.
    blockRecords_.Append(DirRecordBytes({block.dosName, ToDirField(Offset()), DirField(0)}));
    Put(block.bytes);
}

void ModuleStreamWriter::AddRecord(const DirRecord& record) {
    otherRecords_.Append(DirRecordBytes(record));
}

void ModuleStreamWriter::AddGame(const GameSource& game) {
    Enter(Part::Games);
    // Explicit flags win; otherwise the news value is ORed with the language bits of the entries.
    const auto flags =
        game.flags.value_or(static_cast<std::uint16_t>(game.news | LanguageBits(game.entries)));
    const GameRecord record{AnsiToDos(game.name), EntryListPositionAt(Offset()), flags,
                            EntryCount(static_cast<std::int32_t>(game.entries.size()))};
    unsigned char bytes[kGameRecordSize];
    EncodeGameRecord(record, bytes);
    gameRecords_.Append(std::string_view(reinterpret_cast<const char*>(bytes), kGameRecordSize));
    // Counted so that Finish can check that the subindex repeats every entry.
    entries_ += static_cast<std::int64_t>(game.entries.size());
    Put(EntryListBytes(game.entries));
}

void ModuleStreamWriter::AddSubindexEntries(const std::vector<EntryDescription>& entries) {
    Enter(Part::Subindex);
    subindexEntries_ += static_cast<std::int64_t>(entries.size());
    Put(EntryListBytes(entries));
}

void ModuleStreamWriter::Finish() {
    Enter(Part::Done);
    std::string records;  // those made now, which follow the records kept
    if (!gameRecords_.Empty()) {
        // The subindex record points at the recorded start, with the total entry count as aux.
        if (subindexEntries_ != entries_) {
            throw std::logic_error("the subindex holds every game's entries once more");
        }
        records += DirRecordBytes({"subindex", ToDirField(BytePositionAt(subindexStart_)),
                                   ToDirField(EntryCount(static_cast<std::int32_t>(entries_)))});
        // The index record's offset is the game-record index at the 72-byte boundary, and its aux
        // is the game count.
        PadTo(kGameRecordSize);
        const auto games = static_cast<std::int32_t>(gameRecords_.Size() / kGameRecordSize);
        records += DirRecordBytes(
            {"index", ToDirField(GameRecordIndexAt(Offset())), ToDirField(GameCount(games))});
        Put(gameRecords_);
    }
    PadTo(kDirRecordSize);
    // The trailer: an empty name is never looked up.
    records += DirRecordBytes({"", ToDirField(DirRecordNumberAt(Offset())), DirField(0)});
    Put(blockRecords_);
    Put(otherRecords_);
    Put(records);
}

}  // namespace qvl
