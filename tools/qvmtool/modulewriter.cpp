#include "modulewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/codepage.h"
#include "common/ioerror.h"
#include "rarwriter.h"

namespace qvl {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfBlock = 0x1A;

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

void PadTo(std::string& out, std::size_t boundary) {
    out.resize((out.size() + boundary - 1) / boundary * boundary, '\0');
}

ByteOffset End(const std::string& out) {
    return ByteOffset(static_cast<std::int64_t>(out.size()));
}

std::string TextBlockBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        AppendLine(bytes, line);
    }
    bytes += kEndOfBlock;
    bytes += kLineEnd;
    return bytes;
}

}  // namespace

void ModuleWriter::AddTextBlock(const std::string& link, const std::vector<std::string>& lines) {
    blocks_.push_back({AnsiToDos("\xDF" + link), TextBlockBytes(lines)});
}

void ModuleWriter::AddArchivedTextBlock(const std::string& link, std::int32_t entry,
                                        const std::vector<std::string>& lines) {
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
    std::string bytes;
    AppendLine(bytes, value);
    blocks_.push_back({AnsiToDos("[" + key + "]"), std::move(bytes)});
}

void ModuleWriter::AddRecord(const DirRecord& record) {
    records_.push_back(record);
}

void ModuleWriter::AddGame(GameSource game) {
    games_.push_back(std::move(game));
}

std::string ModuleWriter::Bytes() const {
    if (!archive_ && !archiveFiles_.empty()) {
        throw std::logic_error("archived blocks and files need an archive");
    }
    std::string out = archive_ ? ArchiveBytes() : std::string();
    std::vector<DirRecord> directory;
    for (const Block& block : blocks_) {
        directory.push_back({block.dosName, ToDirField(End(out)), DirField(0)});
        out += block.bytes;
    }
    directory.insert(directory.end(), records_.begin(), records_.end());

    if (!games_.empty()) {
        std::vector<GameRecord> index;
        std::vector<EntryDescription> all;
        for (const GameSource& game : games_) {
            const auto flags = game.flags.value_or(
                static_cast<std::uint16_t>(game.news | LanguageBits(game.entries)));
            index.push_back({AnsiToDos(game.name), EntryListPositionAt(End(out)), flags,
                             EntryCount(static_cast<std::int32_t>(game.entries.size()))});
            out += EntryListBytes(game.entries);
            all.insert(all.end(), game.entries.begin(), game.entries.end());
        }
        directory.push_back({"subindex", ToDirField(BytePositionAt(End(out))),
                             ToDirField(EntryCount(static_cast<std::int32_t>(all.size())))});
        out += EntryListBytes(all);

        PadTo(out, kGameRecordSize);
        directory.push_back({"index", ToDirField(GameRecordIndexAt(End(out))),
                             ToDirField(GameCount(static_cast<std::int32_t>(index.size())))});
        for (const GameRecord& game : index) {
            unsigned char record[kGameRecordSize];
            EncodeGameRecord(game, record);
            out.append(reinterpret_cast<const char*>(record), kGameRecordSize);
        }
    }

    PadTo(out, kDirRecordSize);
    const DirRecordNumber first = DirRecordNumberAt(End(out));
    // The trailer: an empty name is never looked up.
    directory.push_back({"", ToDirField(first), DirField(0)});
    for (const DirRecord& entry : directory) {
        unsigned char record[kDirRecordSize];
        EncodeDirRecord(entry, record);
        out.append(reinterpret_cast<const char*>(record), kDirRecordSize);
    }
    return out;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        throw IoError("Cannot create " + temp + ": " + std::strerror(errno));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw IoError("Cannot write " + path + ": " + std::strerror(ok ? errno : saved));
    }
}

}  // namespace qvl
