/*
 * Fetches one file over HTTP or HTTPS in a single attempt, into a local file opened to replace the
 * old one. OnHeader keeps the reason phrase of the status line. Judge counts a success only when
 * the transfer ended cleanly and the local file's size equals the announced length. RequestError
 * turns an abort, a stall or an error status into the text the caller shows.
 */
#include "net/httpdownload.h"

#include <strings.h>

#include "common/logcategories.h"
#include "net/curlhandles.h"
#include "net/jobtext.h"
#include "net/remotename.h"

namespace qvl::net {
namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible)";
constexpr const char* kAccept = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

// The reason phrase of a status line such as "HTTP/1.1 404 Not Found".
std::string ReasonPhrase(std::string line) {
    // Trailing CR and LF are dropped first. "HTTP/1.1 404 Not Found\r\n" gives "Not Found", and a
    // line without a second space gives empty text.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    const auto code = line.find(' ');
    const auto reason = code == std::string::npos ? code : line.find(' ', code + 1);
    return reason == std::string::npos ? std::string() : line.substr(reason + 1);
}

}  // namespace

HttpDownload::HttpDownload(const TransferRequest& request, const std::atomic<bool>& abort,
                           std::chrono::milliseconds noProgressBound)
    : request_(request),
      abort_(abort),
      bound_(noProgressBound),
      file_(request.localFile, LocalFile::Mode::Replace) {
    auto [scheme, host] = SchemeAndHost(request);
    scheme_ = scheme;
    url_ = scheme + "://" + host + "/" + UrlPath(request.directory) + UrlPath(request.remoteFile);
}

std::pair<std::string, std::string> HttpDownload::SchemeAndHost(const TransferRequest& request) {
    bool tls = strcasecmp(request.type.c_str(), "https") == 0;
    std::string host = request.host;
    for (const std::string scheme : {"https", "http"}) {
        const std::string prefix = scheme + "://";
        if (strncasecmp(host.c_str(), prefix.c_str(), prefix.size()) == 0) {
            tls = tls || scheme == "https";
            host.erase(0, prefix.size());
            break;
        }
    }
    // Either the row's type or the host asking for TLS is enough.
    return {tls ? "https" : "http", host};
}

std::size_t HttpDownload::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& download = *static_cast<HttpDownload*>(self);
    const std::string line(data, size * count);
    // Each status line, redirects included, replaces the earlier reason, so the last response's
    // phrase is the one kept.
    if (line.starts_with("HTTP/")) {
        download.reason_ = ReasonPhrase(line);
    }
    return size * count;
}

void HttpDownload::Configure(CURL* easy, curl_slist* headers) const {
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpDownload::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // With FAILONERROR, a status of 400 or more ends the transfer as CURLE_HTTP_RETURNED_ERROR
    // instead of saving the error page.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
    // An empty proxy also keeps libcurl from taking one from the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, request_.proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // A file asked for over TLS never comes back in the clear.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     scheme_ == "https" ? "https" : "http,https,ftp");
    if (!request_.login.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(easy, CURLOPT_USERNAME, request_.login.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request_.password.c_str());
    }
}

TransferResult HttpDownload::Run(const FileTransfer::ProgressSink& progress) {
    const CurlEasy easy(curl_easy_init());
    // libcurl uses the header list during the transfer, so the list is owned here beside the easy
    // handle and lives as long as it.
    const CurlList headers(curl_slist_append(nullptr, kAccept));
    Configure(easy.get(), headers.get());
    NetLog().Write("GET ", Printable(request_.remoteFile), " from ", Printable(request_.host));
    TransferRun run(easy.get(), file_, abort_, bound_);
    // With an offset of 0, HTTP gets always start from the beginning; the length is read from
    // libcurl while the transfer runs and is -1 while it is unknown.
    TransferRun::Shape shape{DownloadingText(request_), 0, [&easy] {
                                 curl_off_t length = -1;
                                 curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                                                   &length);
                                 return static_cast<std::int64_t>(length);
                             }};
    const RunOutcome outcome = run.Perform(shape, progress);
    return Judge(easy.get(), outcome);
}

TransferResult HttpDownload::Judge(CURL* easy, const RunOutcome& outcome) {
    // The last response's status is used by RequestError when the server gave no reason phrase.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status_);
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    const bool arrived = outcome.end == RunEnd::Finished && outcome.code == CURLE_OK;
    // A document without bytes still makes the file it names.
    const bool written = (!arrived || file_.Create()) && file_.Close();
    TransferResult result;
    result.total = length;
    // An unknown length (-1) never counts as success, so a server that announces no size makes the
    // download fail; an announced 1200 with 1200 bytes written succeeds.
    result.success = arrived && written && length >= 0 && file_.Size() == length;
    result.job = result.success ? SuccessText(request_.remoteFile, request_.host, length)
                                : DownloadErrorText(request_.remoteFile);
    if (!written || outcome.writeFailed) {
        result.httpError = file_.Error();
    } else if (!arrived && outcome.code != CURLE_PARTIAL_FILE) {
        result.httpError = RequestError(outcome);
    }
    NetLog().Write("HTTP ", Printable(request_.remoteFile), " from ", Printable(request_.host),
                   ": ", result.job, " ", result.httpError);
    return result;
}

std::string HttpDownload::RequestError(const RunOutcome& outcome) const {
    switch (outcome.end) {
        case RunEnd::Aborted:
            return "Download aborted.";
        case RunEnd::Stalled:
            return NoProgressText(bound_);
        case RunEnd::Finished:
            break;
    }
    if (outcome.code == CURLE_HTTP_RETURNED_ERROR) {
        // For a status error the server's phrase is preferred; "HTTP status 503" appears only when
        // the phrase is empty.
        return reason_.empty() ? "HTTP status " + std::to_string(status_) : reason_;
    }
    // Any other ending code, a failed connection among them, passes on the run's message.
    return outcome.message;
}

}  // namespace qvl::net
