/*
 * Runs extract, test and list over a RAR archive for TRAR. WalkArchive first reads every header
 * with WalkRarHeaders; extract and test then open libarchive on the same descriptor and pair its
 * headers with the walked entries by position. Each selected entry raises TRAR's events and is
 * unpacked through libarchive. It is checked for size, and for CRC when stored, and written only
 * through TargetFolder. OperationLock serialises operations and forbids starting one from inside
 * an event, and a walk that does not end at the end block is reported as damaged data after the
 * entries.
 */
#include "rar/trar.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/ioerror.h"
#include "common/logcategories.h"
#include "common/paths.h"
#include "common/readonlyfile.h"
#include "rar/crc32.h"
#include "rar/targetfolder.h"
#include "rar/utf8threadlocale.h"

namespace qvl {
namespace {

// Large reads keep the number of system calls low on big stored archives.
constexpr std::size_t kReadBlockSize = 1 << 20;

// Events may not start another operation, and two threads take turns.
class OperationLock {
  public:
    // The nesting check comes before locking; otherwise an event starting another operation on the
    // same thread would wait forever on a mutex its own thread holds.
    OperationLock() {
        if (inside_) {
            throw std::logic_error("an archive operation was started inside another");
        }
        lock_ = std::unique_lock(Mutex());
        inside_ = true;
    }
    ~OperationLock() { inside_ = false; }
    OperationLock(const OperationLock&) = delete;
    OperationLock& operator=(const OperationLock&) = delete;

  private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static thread_local bool inside_;
    std::unique_lock<std::mutex> lock_;
};

thread_local bool OperationLock::inside_ = false;

struct ArchiveFree {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveFree>;

// libarchive reads the very file that was walked, even if the path is
// replaced meanwhile (module updates replace modules).
ArchiveReader OpenReader(const ReadOnlyFile& file) {
    const Utf8ThreadLocale utf8;  // libarchive takes the name encoding from the first use
    ArchiveReader reader(archive_read_new());
    if (!reader || archive_read_support_format_rar(reader.get()) != ARCHIVE_OK ||
        archive_read_support_format_rar5(reader.get()) != ARCHIVE_OK ||
        archive_read_open_fd(reader.get(), file.Descriptor(), kReadBlockSize) != ARCHIVE_OK) {
        return nullptr;
    }
    return reader;
}

// Opens the archive and reads its headers; 0 or the code of the failure.
int WalkArchive(const std::string& path, std::optional<ReadOnlyFile>& file,
                RarArchiveLayout& layout) {
    try {
        file.emplace(path);
    } catch (const IoError&) {
        return kRarOpenError;
    }
    bool readError = false;
    // ReadOnlyFile signals failure by throwing IoError. The reader turns that into a read of 0
    // bytes, which the walk takes as the end of the file, and sets readError so the caller can
    // tell a failed read from a short file.
    auto walked = WalkRarHeaders(
        [&](std::int64_t offset, void* buffer, std::size_t count) -> std::size_t {
            try {
                return file->ReadAt(offset, buffer, count);
            } catch (const IoError&) {
                readError = true;
                return 0;
            }
        },
        file->Size());
    // A read failure outranks whatever the walk concluded from the short read, such as a truncated
    // archive.
    if (readError) {
        return kRarReadError;
    }
    if (!walked) {
        return kRarBadArchive;
    }
    layout = std::move(*walked);
    // Encrypted headers with no readable entries are refused outright. When some entries came
    // before them, the run goes on and the missing end block is reported later as damaged data.
    return layout.end == RarWalkEnd::EncryptedHeaders && layout.entries.empty()
               ? kRarEncryptedUnsupported
               : 0;
}

RARHeaderData HeaderData(const std::string& archiveName, const RarEntryHeader& entry) {
    RARHeaderData header;
    header.ArcName = archiveName;
    header.FileName = NormaliseSeparators(entry.name);
    header.Flags = entry.flags;
    header.PackSize = entry.packedSize;
    header.UnpSize = entry.unpackedSize;
    header.HostOS = entry.hostOs;
    // An entry without a CRC32, such as a RAR 5 entry with another hash, is reported with 0.
    header.FileCRC = entry.crc.value_or(0);
    header.FileTime = entry.dosTime;
    header.Method = entry.method;
    header.FileAttr = entry.attributes;
    return header;
}

// The stored name without its first folder; a name without one stays whole.
std::string WithoutFirstFolder(const std::string& name) {
    // Looks only for '/': "dir/sub/f" gives "sub/f", and "dir/" gives an empty name that
    // SafePathParts refuses.
    const std::size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// libarchive's next header and the name it gives it (empty when it has none);
// nothing when libarchive lost its way.
std::optional<std::string> NextHeader(archive* reader, archive_entry*& found) {
    const Utf8ThreadLocale utf8;
    const int next = archive_read_next_header(reader, &found);
    // ARCHIVE_WARN still yields a usable header; ARCHIVE_EOF or an error means libarchive has no
    // header to pair with this entry.
    if (next != ARCHIVE_OK && next != ARCHIVE_WARN) {
        return std::nullopt;
    }
    const char* name = archive_entry_pathname_utf8(found);
    // Falls back to the raw name when libarchive has no UTF-8 form, and to an empty name when it
    // has neither.
    name = name ? name : archive_entry_pathname(found);
    return NormaliseSeparators(name ? name : "");
}

bool GoesOn(int code) {
    // These codes concern one entry only, so the run goes on with the next; any other code ends
    // the run.
    return code == kRarBadData || code == kRarCreateError || code == kRarEncryptedUnsupported;
}

}  // namespace

// One run of Extract, ExtractNewer, ExtractFlat or Test.
class TRAR::Operation {
  public:
    Operation(TRAR& rar, Mode mode) : rar_(rar), mode_(mode) {}

    bool Run() {
        // A failure here happens before any entry event, so only the error event is raised.
        if (const int code = Open()) {
            rar_.RaiseError(code);
            return false;
        }
        rar_.RaiseComment(layout_);
        bool ok = true;
        bool damaged = false;
        for (const RarEntryHeader& entry : layout_.entries) {
            archive_entry* found = nullptr;
            // libarchive is advanced once for every walked entry, selected or not, which keeps the
            // two header sequences in step by position.
            const auto foundName = NextHeader(reader_.get(), found);
            if (!foundName) {
                damaged = true;  // libarchive lost its way where our walk went on
                break;
            }
            const RARHeaderData header = HeaderData(rar_.ArchiveName, entry);
            // Stop is cleared as it is read, so one request stops one operation; the run returns
            // whether the entries so far succeeded.
            if (rar_.Stop.exchange(false)) {
                return ok;
            }
            if (!Selected(header.FileName, entry)) {
                continue;  // libarchive skips the data on the next header
            }
            // Headers pair by position; one that libarchive read otherwise
            // would give this entry another's data (and an empty file would
            // pass every check).
            const int code =
                ProcessSelected(entry, header, *foundName == header.FileName ? found : nullptr);
            // A cancel from OnProcessData ends the run at once, without an error event for the
            // entry.
            if (cancelled_) {
                return false;
            }
            if (code != 0) {
                ok = false;
                rar_.RaiseError(code);
                if (!GoesOn(code)) {
                    return false;
                }
            }
        }
        // Damage is reported once, after the entries: a lost libarchive header, a truncated or
        // damaged walk, or a missing end block.
        if (damaged || layout_.end != RarWalkEnd::EndBlock) {
            rar_.RaiseError(kRarBadData);
            ok = false;
        }
        return ok;
    }

  private:
    int Open() {
        if (const int code = WalkArchive(rar_.ArchiveName, file_, layout_)) {
            return code;
        }
        reader_ = OpenReader(*file_);
        if (!reader_) {
            return kRarBadArchive;
        }
        if (mode_ != Mode::Test) {
            // Test writes nothing, so only the extracting modes get a target folder; Selected and
            // ExtractEntry use target_ only outside Test.
            target_.emplace(rar_.TargetDir);
        }
        return 0;
    }

    bool Selected(const std::string& name, const RarEntryHeader& entry) const {
        // An empty list selects every entry.
        const NameList& list = mode_ == Mode::Test ? rar_.FilesToTest : rar_.FilesToExtract;
        if (!list.Empty() && !list.Contains(name)) {
            return false;
        }
        if (mode_ != Mode::Newer || entry.kind != RarEntryKind::File) {
            return true;
        }
        // Both compared as signed DOS date-times; a missing file is -1.
        const auto parts = SafePathParts(name);
        // A name that could leave the target counts as a missing file, so the entry is selected
        // and ExtractEntry refuses it later.
        const auto onDisk = parts ? target_->FileDosTime(*parts) : std::nullopt;
        const auto age = onDisk ? static_cast<std::int32_t>(*onDisk) : -1;
        // Only a strictly newer entry is taken: equal times skip it, and a missing file (-1) is
        // older than any entry whose time is non-negative as int32.
        return age < static_cast<std::int32_t>(entry.dosTime);
    }

    // found: libarchive's header of the entry, or nothing when it read
    // another there.
    int ProcessSelected(const RarEntryHeader& entry, const RARHeaderData& header,
                        archive_entry* found) {
        const bool testing = mode_ == Mode::Test;
        if (testing && rar_.OnTesting) {
            rar_.OnTesting(rar_, header);
        } else if (!testing && rar_.OnExtracting) {
            rar_.OnExtracting(rar_, header);
        }
        if (!testing) {
            // The byte counter passed to OnProcessData starts over for each extracted entry;
            // Report runs only when a file is written.
            rar_.counter_ = 0;
        }
        int code = 0;
        // A position mismatch is treated as damaged data without reading anything.
        if (!found) {
            code = kRarBadData;
        } else if (entry.flags & kRarEncrypted) {
            // After the password event the entry is still reported as unsupported.
            if (rar_.OnReqPassword) {
                rar_.OnReqPassword(rar_, header, password_);
            }
            code = kRarEncryptedUnsupported;
        } else {
            code = testing ? TestEntry(entry) : ExtractEntry(entry, header.FileName, found);
        }
        if (testing && rar_.OnTested) {
            rar_.OnTested(rar_, header, code == 0);
        } else if (!testing && rar_.OnExtract) {
            rar_.OnExtract(rar_, header, code == 0);
        }
        return code;
    }

    int TestEntry(const RarEntryHeader& entry) {
        // Links and devices carry no file data to check.
        return entry.kind == RarEntryKind::File ? Unpack(entry, nullptr) : 0;
    }

    int ExtractEntry(const RarEntryHeader& entry, const std::string& name, archive_entry* found) {
        const auto type = archive_entry_filetype(found);
        // libarchive's view and the walked kind must both say regular file or folder, and a hard
        // or symbolic link target in libarchive's header refuses the entry.
        const bool plain = (type == AE_IFREG || type == AE_IFDIR) &&
                           archive_entry_hardlink(found) == nullptr &&
                           archive_entry_symlink(found) == nullptr;
        if (!plain || entry.kind == RarEntryKind::Link || entry.kind == RarEntryKind::Device) {
            return kRarCreateError;  // only regular files and folders are written
        }
        // Flat mode drops the first folder of the name, so "dir/sub/f" is written as "sub/f".
        const auto parts = SafePathParts(mode_ == Mode::Flat ? WithoutFirstFolder(name) : name);
        if (!parts || !target_->Valid()) {
            return kRarCreateError;
        }
        if (entry.kind == RarEntryKind::Folder) {
            return target_->MakeFolder(*parts) ? 0 : kRarCreateError;
        }
        auto file = target_->CreateFile(*parts);
        if (!file) {
            return kRarCreateError;
        }
        // On a failed unpack the PendingFile is dropped without Commit, so its temporary file is
        // removed and an existing file stays as it was.
        if (const int code = Unpack(entry, &*file)) {
            return code;
        }
        return file->Commit(entry.dosTime);
    }

    // Reads the entry's data, writes it when there is a file, and checks it
    // against the header. libarchive checks the CRC of packed entries itself
    // but not of stored ones, so only those are summed here.
    int Unpack(const RarEntryHeader& entry, TargetFolder::PendingFile* file) {
        // The walk found the file ending inside this entry's data, so nothing read could match the
        // header.
        if (entry.dataTruncated) {
            return kRarBadData;
        }
        const bool stored = entry.method == 0;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        for (;;) {
            const void* block = nullptr;
            std::size_t length = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(reader_.get(), &block, &length, &offset);
            if (read == ARCHIVE_EOF) {
                break;
            }
            if (read != ARCHIVE_OK && read != ARCHIVE_WARN) {
                // EIO from libarchive is taken as a read failure of the file, any other error as
                // damaged data.
                return archive_errno(reader_.get()) == EIO ? kRarReadError : kRarBadData;
            }
            // Packed entries keep a CRC of 0 here, since libarchive checks those itself.
            crc = stored ? Crc32(crc, block, length) : crc;
            size += length;
            if (file && !file->Write(block, length)) {
                return kRarWriteError;
            }
            if (file && !Report(static_cast<const unsigned char*>(block), length)) {
                cancelled_ = true;
                return kRarBadData;
            }
        }
        // The size check applies to every method; the CRC check applies only to stored entries
        // that carry a CRC32.
        if (size != entry.unpackedSize || (stored && entry.crc && crc != *entry.crc)) {
            return kRarBadData;
        }
        return 0;
    }

    // Advances the byte counter and tells the owner; false when it cancels.
    bool Report(const unsigned char* block, std::size_t length) {
        // Adds in unsigned 32-bit arithmetic, so the counter wraps modulo 2^32 instead of
        // overflowing a signed value.
        rar_.counter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(rar_.counter_) +
                                                  static_cast<std::uint32_t>(length));
        // A negative return from OnProcessData cancels; without a handler the data always
        // continues.
        return !rar_.OnProcessData ||
               rar_.OnProcessData(rar_, block, static_cast<int>(length), rar_.counter_) >= 0;
    }

    TRAR& rar_;
    Mode mode_;
    std::optional<ReadOnlyFile> file_;
    RarArchiveLayout layout_;
    ArchiveReader reader_;  // declared after the file, so freed before it is closed
    std::optional<TargetFolder> target_;
    std::string password_;  // asked once per call and kept for it
    bool cancelled_ = false;
};

void TRAR::RaiseError(int code) {
    if (OnError) {
        OnError(*this, code);
    }
}

void TRAR::RaiseComment(const RarArchiveLayout& layout) {
    if (OnComment && layout.comment) {
        // The comment's length is passed as a signed 32-bit count; comments are capped at
        // kMaxRarComment, so it fits.
        OnComment(*this, {static_cast<std::int32_t>(layout.comment->size()), *layout.comment});
    }
}

bool TRAR::Run(Mode mode) {
    // Checked before the lock is taken, so an empty name raises only the error.
    if (ArchiveName.empty()) {
        RaiseError(kRarBadArchive);
        return false;
    }
    const OperationLock lock;
    static constexpr const char* kModeNames[] = {"extract", "extract newer", "extract flat",
                                                 "test"};
    // The mode's numeric value indexes the names used in the log.
    const char* modeName = kModeNames[static_cast<int>(mode)];
    ArchiveLog().Write(modeName, " ", ArchiveName, ": started");
    // The lock is held for the whole run, events included.
    const bool done = Operation(*this, mode).Run();
    ArchiveLog().Write(modeName, " ", ArchiveName, done ? ": done" : ": failed");
    return done;
}

bool TRAR::Extract() {
    return Run(Mode::Extract);
}
bool TRAR::ExtractNewer() {
    return Run(Mode::Newer);
}
bool TRAR::ExtractFlat() {
    return Run(Mode::Flat);
}
bool TRAR::Test() {
    return Run(Mode::Test);
}

void TRAR::List() {
    if (ArchiveName.empty()) {
        RaiseError(kRarBadArchive);
        return;
    }
    const OperationLock lock;
    // Listing uses only the walk: libarchive is never opened, so no entry data is read or checked.
    std::optional<ReadOnlyFile> file;
    RarArchiveLayout layout;
    if (const int code = WalkArchive(ArchiveName, file, layout)) {
        RaiseError(code);
        return;
    }
    RaiseComment(layout);
    for (const RarEntryHeader& entry : layout.entries) {
        if (OnListFile) {
            OnListFile(*this, HeaderData(ArchiveName, entry));
        }
        // Checked after each entry's event, so a handler that sets Stop ends the listing before
        // the next entry.
        if (Stop.exchange(false)) {
            return;
        }
    }
    // Entries of a cut-off or damaged archive are still listed, followed by the damaged-data
    // error.
    if (layout.end != RarWalkEnd::EndBlock) {
        RaiseError(kRarBadData);
    }
}

std::string TRAR::ErrorText(int code) {
    // Any code not named here gives "Unknown error".
    switch (code) {
        case kRarEndArchive:
            return "End of archive";
        case kRarNoMemory:
            return "Not enough memory to initialize data structures";
        case kRarBadData:
            return "CRC error, data damaged";
        case kRarBadArchive:
            return "File is not valid RAR archive";
        case kRarUnknownFormat:
            return "Unknown comment format";
        case kRarOpenError:
            return "File open error";
        case kRarCreateError:
            return "File create error";
        case kRarCloseError:
            return "File close error";
        case kRarReadError:
            return "Read error";
        case kRarWriteError:
            return "Write error";
        case kRarSmallBuffer:
            return "Buffer is too small for comment";
        case kRarEncryptedUnsupported:
            return "Encrypted entries are not supported";
        default:
            return "Unknown error";
    }
}

}  // namespace qvl
