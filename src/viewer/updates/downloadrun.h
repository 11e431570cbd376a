// A download run: every chosen component from the chosen server into the
// download folder, each row marked with its result. Without windows: the
// dialog and the unattended update command both run it, off the window's
// thread, and decide afterwards what the outcome means.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "net/filetransfer.h"
#include "viewer/database/language.h"
#include "viewer/updates/downloadfeedback.h"
#include "viewer/updates/updateprompter.h"
#include "viewer/updates/upgradelists.h"

namespace qvl {

inline constexpr const char* kDownloadedMark = "Downloaded - ";
inline constexpr const char* kFailedMark = "FAILED - ";

struct DownloadSettings {
    std::string folder;  // with a trailing "/"
    bool resume = true;  // the user's setting; the server must allow it too
    std::string proxy;   // "host:port", empty for none
};

struct DownloadOutcome {
    enum class End { Downloaded, Failed, HttpError, FtpError };
    End end = End::Downloaded;
    std::string error;  // the client's text for HttpError and FtpError
    bool aborted = false;
};

class DownloadRun {
  public:
    DownloadRun(net::FileTransfer& transfer, DownloadFeedback& feedback)
        : transfer_(transfer), feedback_(feedback) {}

    // Fetches the checked rows in order and reports every row, checked or
    // not, as unchecked. Stops at an error of the HTTP or FTP client, and
    // after an Abort.
    DownloadOutcome Run(const CatalogueServer& server, const std::vector<ComponentRow>& rows,
                        const DownloadSettings& settings);

    // Any thread: the transfer under way fails and no further one starts.
    void Abort();

  private:
    net::TransferRequest RequestFor(const CatalogueServer& server, const CatalogueComponent& row,
                                    const DownloadSettings& settings) const;

    net::FileTransfer& transfer_;
    DownloadFeedback& feedback_;
    std::atomic<bool> aborted_{false};
};

// What the dialog does once a run has ended: the failure or error box, or
// the hand-over of the download folder to the update installation through
// `install`. True when the dialog closes now; after an HTTP error it stays
// open unless the run was aborted.
bool FinishDownload(const DownloadOutcome& outcome, UpdatePrompter& prompter,
                    const Language& language, const std::function<void()>& install);

}  // namespace qvl
