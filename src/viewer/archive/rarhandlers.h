// The viewer's answers to the events of its archive component: one set serves
// the archive panel, HTML archives and the update installation.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "rar/trar.h"
#include "viewer/archive/archivelisting.h"
#include "viewer/archive/extractionfeedback.h"

namespace qvl {

// How much of an entry of `size` bytes is unpacked when the component reports
// `position`, in percent; an empty entry is complete.
int PercentUnpacked(int position, std::uint64_t size);

class RarHandlers {
  public:
    // Assigns OnListFile, OnExtracting, OnProcessData, OnError and
    // OnReqPassword of `rar`; both must outlive the handlers.
    RarHandlers(TRAR& rar, ArchiveListing& listing, ExtractionFeedback& feedback);

    // The password offered for encrypted entries. Never shown or logged.
    void SetPassword(std::string password) { password_ = std::move(password); }

    // On while module updates are installed: only then are CRC errors shown.
    std::atomic<bool> updateRun{false};
    // Files begun since the count was last reset; the update installation
    // reads it.
    std::atomic<int> extractedCount{0};

    // Ends the running extraction, within the entry being unpacked.
    void Cancel();
    // Forgets an earlier cancel; call before each run.
    void Rearm() { cancelled_ = false; }
    bool Cancelled() const { return cancelled_; }

    void rarListFile(const RARHeaderData& header);
    void rarExtracting(const RARHeaderData& header);
    int rarProcessData(int position);
    void rarError(int code);
    void rarReqPassword(std::string& password) const;

  private:
    TRAR& rar_;
    ArchiveListing& listing_;
    ExtractionFeedback& feedback_;
    std::string password_;
    std::atomic<bool> cancelled_{false};
    std::uint64_t entrySize_ = 0;
    int lastPercent_ = 0;
};

}  // namespace qvl
