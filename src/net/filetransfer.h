// Fetches one file from an update server, the way the update dialog and the
// unattended update command both need it: over HTTP(S) or FTP, into a local
// file, with progress, a no-progress time limit and an Abort that works from
// any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qvl::net {

// One file to fetch, in the terms of a server row of the update catalogue.
struct TransferRequest {
    std::string type;        // "http", "https" or "ftp"
    std::string host;        // host name; for http(s) ":port" may follow
    std::string directory;   // remote folder, empty or ending in "/"
    std::string remoteFile;  // plain file name
    std::string localFile;   // full local path; nothing else is written
    std::string login;       // empty: no authorization
    std::string password;
    std::string port;     // ftp control port, empty for the default
    bool resume = false;  // ftp: continue a partial local file
    std::string proxy;    // http(s) proxy as "host:port", empty for none
    std::string sha256;   // 64 hex digits the file must hash to, or empty
};

struct TransferProgress {
    std::int64_t bytesSoFar = 0;
    std::int64_t total = -1;     // -1 while the server has announced no size
    std::int64_t elapsedMs = 0;  // since the document began
    // "Downloading <file> from <host> (HTTP)..." or "(FTP)...", for the
    // status line while the file comes.
    std::string job;
};

struct TransferResult {
    bool success = false;
    std::int64_t total = -1;
    // What the status line shows afterwards: "Successfully downloaded ..."
    // or "<file> download error." / "<file> download failed.".
    std::string job;
    // HTTP(S): the client's reason when the request itself failed (a status
    // of 400 or more with the server's phrase, no connection, aborted);
    // the caller shows it and stops its run. Empty otherwise.
    std::string httpError;
    // FTP: an error of the FTP client that ends the whole run. Empty
    // otherwise; a failed login or a short file is a plain failure.
    std::string ftpError;
    // FTP: the server could not connect back for an active data connection,
    // so the file was fetched again over a passive one.
    bool retriedPassive = false;
};

// Whether the request goes to an FTP server; the type's case does not matter.
bool IsFtp(const TransferRequest& request);

class FileTransfer {
  public:
    using ProgressSink = std::function<void(const TransferProgress&)>;

    virtual ~FileTransfer() = default;

    // Blocks until the file is fetched or has failed; call it off the user
    // interface thread. `progress` runs on the calling thread, a few dozen
    // times a second at most.
    virtual TransferResult Fetch(const TransferRequest& request, const ProgressSink& progress) = 0;

    // Any thread: the running Fetch ends soon as failed. An Abort while no
    // Fetch runs has no effect on the next one.
    virtual void Abort() = 0;
};

// How long any step of a transfer may go without progress before it fails.
inline constexpr std::chrono::milliseconds kDefaultNoProgressBound = std::chrono::seconds(15);

// The transfer the programs use, over libcurl.
std::unique_ptr<FileTransfer> MakeFileTransfer(
    std::chrono::milliseconds noProgressBound = kDefaultNoProgressBound);

}  // namespace qvl::net
