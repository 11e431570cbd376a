/*
 * Routes the component's events to the listing and the feedback: list headers become rows,
 * extraction headers restart per-file progress, data events become percentages or stop the run
 * after Cancel, and errors become messages. The constructor overwrites five event handlers of its
 * TRAR, so the last RarHandlers built on a component receives its events.
 */
#include "viewer/archive/rarhandlers.h"

#include <algorithm>

namespace qvl {

int PercentUnpacked(int position, std::uint64_t size) {
    // Negative positions count as 0 and the result is capped at 100: position 512 of 2048 bytes
    // gives 25, and size 0 gives 100 without dividing.
    const auto done = static_cast<std::uint64_t>(std::max(position, 0));
    return size == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(100, done * 100 / size));
}

RarHandlers::RarHandlers(TRAR& rar, ArchiveListing& listing, ExtractionFeedback& feedback)
    : rar_(rar), listing_(listing), feedback_(feedback) {
    rar.OnListFile = [this](TRAR&, const RARHeaderData& header) { rarListFile(header); };
    rar.OnExtracting = [this](TRAR&, const RARHeaderData& header) { rarExtracting(header); };
    rar.OnProcessData = [this](TRAR&, const unsigned char*, int, int position) {
        return rarProcessData(position);
    };
    rar.OnError = [this](TRAR&, int code) { rarError(code); };
    rar.OnReqPassword = [this](TRAR&, const RARHeaderData&, std::string& password) {
        rarReqPassword(password);
    };
}

void RarHandlers::Cancel() {
    cancelled_ = true;
    rar_.Stop = true;
}

void RarHandlers::rarListFile(const RARHeaderData& header) {
    listing_.rarListFile(header);
}

void RarHandlers::rarExtracting(const RARHeaderData& header) {
    entrySize_ = header.UnpSize;
    // The stored name is cut to 260 characters, as in the listing.
    feedback_.ProgressFile(header.FileName.substr(0, kMaxStoredName));
    lastPercent_ = 0;
    feedback_.ProgressPercent(0);
    // Counted when a file begins, not when it is finished.
    ++extractedCount;
}

// The bar shows how much of the current file is unpacked, told only when the
// percentage changes; a negative answer makes the component stop inside the
// file.
int RarHandlers::rarProcessData(int position) {
    if (cancelled_) {
        return -1;
    }
    const int percent = PercentUnpacked(position, entrySize_);
    if (percent != lastPercent_) {
        lastPercent_ = percent;
        feedback_.ProgressPercent(lastPercent_);
    }
    return 1;
}

void RarHandlers::rarError(int code) {
    // Bad-data errors stay silent unless an update run is on; every other code is shown.
    if (code == kRarBadData && !updateRun) {
        return;
    }
    feedback_.ShowMessage("UNRAR.DLL: " + TRAR::ErrorText(code));
}

void RarHandlers::rarReqPassword(std::string& password) const {
    // The same stored password answers every request.
    password = password_;
}

}  // namespace qvl
