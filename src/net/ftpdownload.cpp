/*
 * Fetches one file over FTP, first with an active data connection and, when the server logged in
 * but could not connect back, again in passive mode. OnReply reads each control reply and records
 * the login (230), the SIZE answer (213) and the last code; Attempt clears these before every try.
 * Judge then requires the local file to match the SIZE answer. It also sorts failures into those
 * of the file alone and those that end the run.
 */
#include "net/ftpdownload.h"

#include <algorithm>
#include <charconv>

#include "common/logcategories.h"
#include "net/curlhandles.h"
#include "net/jobtext.h"
#include "net/remotename.h"

namespace qvl::net {
namespace {

// A resumed get continues a local file that is there; any other get
// writes the file from its start.
LocalFile::Mode ModeFor(const TransferRequest& request) {
    // SizeOf gives a negative value when there is no local file, so a resume without one starts a
    // fresh file.
    return request.resume && LocalFile::SizeOf(request.localFile) >= 0 ? LocalFile::Mode::Append
                                                                       : LocalFile::Mode::Replace;
}

int ReplyCode(const std::string& line) {
    int code = 0;
    // In "213 1024" the code is the first three digits and the fourth character is a space; "213-"
    // lines continue a multi-line reply and give 0.
    const bool complete = line.size() > 3 && line[3] == ' ';  // not a "123-" continuation
    if (!complete || std::from_chars(line.data(), line.data() + 3, code).ec != std::errc()) {
        return 0;
    }
    return code;
}

// Failures of one file that leave the server usable for the next one.
bool IsFileFailure(CURLcode code) {
    switch (code) {
        case CURLE_PARTIAL_FILE:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_BAD_DOWNLOAD_RESUME:
        case CURLE_OPERATION_TIMEDOUT:
            return true;
        default:
            return false;
    }
}

}  // namespace

FtpDownload::FtpDownload(const TransferRequest& request, const std::atomic<bool>& abort,
                         std::chrono::milliseconds noProgressBound)
    : request_(request),
      abort_(abort),
      bound_(noProgressBound),
      file_(request.localFile, ModeFor(request)),
      offset_(request.resume ? std::max<std::int64_t>(file_.Size(), 0) : 0) {
    const std::string port = request.port.empty() ? std::string() : ":" + request.port;
    url_ = "ftp://" + request.host + port + "/" + UrlPath(request.directory) +
           UrlPath(request.remoteFile);
}

std::size_t FtpDownload::OnReply(char* data, std::size_t size, std::size_t count, void* self) {
    auto& download = *static_cast<FtpDownload*>(self);
    const std::string line(data, size * count);
    const int code = ReplyCode(line);
    if (code != 0) {
        download.lastReply_ = code;
    }
    if (code == 230) {
        download.loggedIn_ = true;
    } else if (code == 213) {
        std::int64_t size = 0;
        // The size follows "213 "; a size that cannot be read counts as no size.
        const auto [end, error] = std::from_chars(line.data() + 4, line.data() + line.size(), size);
        download.size_ = error == std::errc() ? size : 0;
    }
    return size * count;
}

void FtpDownload::Configure(CURL* easy, bool passive) const {
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpDownload::OnReply);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
    // One CWD to the folder as the server row names it.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    // Control replies and the server's connection back obey the bound too;
    // waiting for the connection back gets half of it, so that a refused
    // active connection still leaves time to try passive mode.
    const auto seconds = std::max<long>(1, static_cast<long>((bound_.count() + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, std::max<long>(1, bound_.count() / 2));
    if (!passive) {
        // With "-", libcurl chooses the local address itself, and plain PORT is sent rather than
        // EPRT.
        curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPRT, 0L);
    }
    if (offset_ > 0) {
        curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset_));
    }
    if (!request_.login.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request_.login.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request_.password.c_str());
    }
}

RunOutcome FtpDownload::Attempt(bool passive, const FileTransfer::ProgressSink& progress) {
    // These are reset so that the passive retry is judged by its own replies, not by those of the
    // failed active attempt.
    loggedIn_ = false;
    size_ = 0;
    lastReply_ = 0;
    const CurlEasy easy(curl_easy_init());
    Configure(easy.get(), passive);
    TransferRun run(easy.get(), file_, abort_, bound_);
    // The size is read through this lambda when it is needed, so a SIZE reply that arrives during
    // the run still counts.
    const TransferRun::Shape shape{DownloadingText(request_), offset_, [this] { return size_; }};
    return run.Perform(shape, progress);
}

bool FtpDownload::ActiveRefused(const RunOutcome& outcome) const {
    // Only an attempt that finished, had logged in and had received nothing qualifies; once bytes
    // have arrived or the login has failed, no passive retry is made.
    if (outcome.end != RunEnd::Finished || outcome.received > 0 || !loggedIn_) {
        return false;
    }
    switch (outcome.code) {
        case CURLE_FTP_PORT_FAILED:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            return true;
        case CURLE_FTP_COULDNT_RETR_FILE:
            return lastReply_ == 425;  // "can't open data connection"
        default:
            return false;
    }
}

TransferResult FtpDownload::Run(const FileTransfer::ProgressSink& progress) {
    NetLog().Write("FTP ", Printable(request_.remoteFile), " from ", Printable(request_.host));
    RunOutcome outcome = Attempt(false, progress);
    const bool retry = ActiveRefused(outcome);
    if (retry) {
        NetLog().Write("FTP ", Printable(request_.host),
                       ": the server could not connect back; trying passive mode");
        outcome = Attempt(true, progress);
    }
    TransferResult result = Judge(outcome);
    result.retriedPassive = retry;
    return result;
}

TransferResult FtpDownload::Judge(const RunOutcome& outcome) {
    const bool arrived = outcome.end == RunEnd::Finished && outcome.code == CURLE_OK;
    // A plain get of an empty file still replaces the old one.
    const bool written = (!arrived || file_.Create()) && file_.Close();
    TransferResult result;
    result.total = size_;
    result.success = arrived && written && file_.Size() == size_;
    // Without a size nothing can tell a whole file from a broken one.
    if (loggedIn_ && size_ == 0 && (arrived || outcome.received > 0)) {
        file_.Remove();
        result.success = false;
    }
    result.job = result.success ? SuccessText(request_.remoteFile, request_.host, size_)
                 : loggedIn_    ? DownloadFailedText(request_.remoteFile)
                                : DownloadErrorText(request_.remoteFile);
    // A local write failure reports the file's own error ahead of any server error.
    if (!written || outcome.writeFailed) {
        result.ftpError = file_.Error();
    } else if (loggedIn_ && !arrived) {
        result.ftpError = SessionError(outcome);
    }
    NetLog().Write("FTP ", Printable(request_.remoteFile), " from ", Printable(request_.host), ": ",
                   result.job, " ", result.ftpError);
    return result;
}

std::string FtpDownload::SessionError(const RunOutcome& outcome) const {
    // An abort, a stall or a code that IsFileFailure lists gives no session error. For instance,
    // CURLE_REMOTE_FILE_NOT_FOUND leaves ftpError empty, while other codes after login report the
    // run's message.
    const bool fileOnly = outcome.end != RunEnd::Finished || IsFileFailure(outcome.code);
    return fileOnly ? std::string() : outcome.message;
}

}  // namespace qvl::net
