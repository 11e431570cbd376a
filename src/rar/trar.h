// TRAR: reads RAR archives for both programs. It turns an archive walk into a
// few operations (list, extract, extract only newer files, extract without
// the first folder level, test) and reports everything that happens through
// events, so that the owner decides what to show.
//
// The data is unpacked by libarchive. The component reads the block headers
// itself as well, because libarchive neither checks the CRC of stored entries
// nor tells a damaged or cut-off archive from a smaller one.
//
// Everything runs on the calling thread; only one operation of any TRAR runs
// at a time in the process.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "rar/namelist.h"
#include "rar/rarerrors.h"
#include "rar/rarheaderwalker.h"

namespace qvl {

// One entry's header as the events receive it. The name has "/" between
// folders.
struct RARHeaderData {
    std::string ArcName;
    std::string FileName;
    std::uint32_t Flags = 0;  // kRarEncrypted, kRarDirectory, ...
    std::uint64_t PackSize = 0;
    std::uint64_t UnpSize = 0;
    std::uint32_t HostOS = 0;
    std::uint32_t FileCRC = 0;
    std::uint32_t FileTime = 0;  // DOS date in the high 16 bits, time in the low
    std::uint32_t Method = 0;    // 0 = stored
    std::uint32_t FileAttr = 0;  // DOS-style; 0x10 = folder
};

// The archive comment: its length in bytes and its text.
struct TComment {
    std::int32_t Length = 0;
    std::string Text;
};

class TRAR;

// Returns what the handler wants: a negative value cancels the operation.
using TProcessDataProcN =
    std::function<int(TRAR& sender, const unsigned char* Addr, int BlockSize, int Position)>;
using TErrorProc = std::function<void(TRAR& sender, int Error)>;
using TCommentProc = std::function<void(TRAR& sender, const TComment& Comment)>;
using TListFileProc = std::function<void(TRAR& sender, const RARHeaderData& ListedFile)>;
using TFileBeingExtracted = std::function<void(TRAR& sender, const RARHeaderData& eFile)>;
using TFileExtracted = std::function<void(TRAR& sender, const RARHeaderData& eFile, bool Result)>;
using TFileBeingTested = std::function<void(TRAR& sender, const RARHeaderData& eFile)>;
using TFileTested = std::function<void(TRAR& sender, const RARHeaderData& eFile, bool Result)>;
using TReqPassword =
    std::function<void(TRAR& sender, const RARHeaderData& eFile, std::string& Password)>;

class TRAR {
  public:
    std::string ArchiveName;
    // Stored names that Extract, ExtractNewer and ExtractFlat process; empty
    // means every entry.
    NameList FilesToExtract;
    // Stored names that Test processes; empty means every entry.
    NameList FilesToTest;
    // Destination folder, used as given (with or without a trailing "/").
    std::string TargetDir;
    // Checked once per entry, before it is processed; cleared when honoured.
    // It may be set from another thread to abort a running operation.
    std::atomic<bool> Stop{false};

    TProcessDataProcN OnProcessData;
    TErrorProc OnError;
    // Raised after the archive is opened when it carries a stored comment.
    TCommentProc OnComment;
    TListFileProc OnListFile;
    TFileBeingExtracted OnExtracting;
    TFileExtracted OnExtract;
    TFileBeingTested OnTesting;
    TFileTested OnTested;
    TReqPassword OnReqPassword;

    void List();
    // Each returns true when no error was reported.
    bool Extract();
    bool ExtractNewer();
    bool ExtractFlat();
    bool Test();

    static std::string ErrorText(int code);

  private:
    enum class Mode { Extract, Newer, Flat, Test };
    class Operation;

    bool Run(Mode mode);
    void RaiseError(int code);
    void RaiseComment(const RarArchiveLayout& layout);

    std::int32_t counter_ = 0;  // unpacked bytes of the current entry
};

}  // namespace qvl
