/*
 * Runs one download. Fetch first clears the abort flag and refuses any request whose fields fail
 * the checks below. It then makes the local file's folder and hands the request, the flag and the
 * no-progress bound to an FTP or HTTP downloader. Afterwards it deletes a file whose SHA-256
 * differs from the one asked for. Abort only sets the atomic flag that is passed on to the
 * downloader.
 */
#include "net/curltransfer.h"

#include <curl/curl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "common/logcategories.h"
#include "net/ftpdownload.h"
#include "net/httpdownload.h"
#include "net/jobtext.h"
#include "net/localfile.h"
#include "net/remotename.h"
#include "net/sha256file.h"

namespace qvl::net {

bool IsFtp(const TransferRequest& request) {
    return strcasecmp(request.type.c_str(), "ftp") == 0;
}

namespace {

bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // Only letters, digits and . - _ : [ ] are allowed, which admits names and IPv4 or
        // bracketed IPv6 addresses with a port; a slash, a space or "@" is refused.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view(".-_:[]").find(c) != std::string_view::npos;
    });
}

bool IsPort(const std::string& port) {
    // Empty means the default port; a limit of five digits keeps stoi within int, and "65536" is
    // refused.
    return port.empty() ||
           (port.size() <= 5 &&
            std::all_of(port.begin(), port.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) &&
            std::stoi(port) <= 65535);
}

// Why the request cannot be sent as it stands, or nothing. The names come
// from a catalogue on the network: none of them may forge a protocol line,
// point elsewhere than the server row says, or leave the download folder.
std::string Refusal(const TransferRequest& request) {
    const bool known = IsFtp(request) || strcasecmp(request.type.c_str(), "http") == 0 ||
                       strcasecmp(request.type.c_str(), "https") == 0;
    if (!known) {
        return "Unknown server type \"" + Printable(request.type) + "\".";
    }
    if (!IsPlainFileName(request.remoteFile)) {
        return "Refused the download file name \"" + Printable(request.remoteFile) +
               "\": it must be a plain file name.";
    }
    const std::string host =
        IsFtp(request) ? request.host : HttpDownload::SchemeAndHost(request).second;
    if (!IsHostName(host) || !IsPort(request.port)) {
        return "Refused the server address \"" + Printable(request.host) + "\".";
    }
    // These fields are not checked as names, but a line break in any of them could add a protocol
    // line.
    for (const std::string* text : {&request.directory, &request.login, &request.password,
                                    &request.proxy, &request.localFile}) {
        if (HasControlCharacter(*text)) {
            return "Refused a request with control characters in its fields.";
        }
    }
    if (request.localFile.empty()) {
        return "No local file given for " + Printable(request.remoteFile) + ".";
    }
    if (!request.sha256.empty() && !IsSha256Text(request.sha256)) {
        return "The checksum of " + Printable(request.remoteFile) + " is not a SHA-256 value.";
    }
    if (IsFtp(request) && request.directory.empty()) {
        return "The FTP server row names no directory to change to.";
    }
    return {};
}

TransferResult Refused(const TransferRequest& request, const std::string& why) {
    TransferResult result;
    // The reason goes into the field of the protocol that was asked for, which is what the caller
    // reads to stop its run.
    result.job = DownloadErrorText(request.remoteFile);
    (IsFtp(request) ? result.ftpError : result.httpError) = why;
    NetLog().Write("refused ", Printable(request.remoteFile), ": ", why);
    return result;
}

// A file whose bytes differ from the checksum the catalogue gives is as
// useless as a short one, and is not kept to be installed by mistake.
void CheckSha256(const TransferRequest& request, TransferResult& result) {
    // Nothing is done after a failed transfer, when no checksum was given, or when the hashes
    // agree regardless of hex case.
    if (!result.success || request.sha256.empty() ||
        strcasecmp(Sha256OfFile(request.localFile).c_str(), request.sha256.c_str()) == 0) {
        return;
    }
    NetLog().Write(Printable(request.remoteFile), ": the checksum differs; file removed");
    LocalFile(request.localFile, LocalFile::Mode::Append).Remove();
    result.success = false;
    // The failure text follows the protocol's own wording: "failed" for FTP and "error" for
    // HTTP(S).
    result.job = IsFtp(request) ? DownloadFailedText(request.remoteFile)
                                : DownloadErrorText(request.remoteFile);
}

void MakeFolderOf(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (!folder.empty()) {
        ::mkdir(folder.c_str(), 0755);  // one level only; the open reports what is missing
    }
}

}  // namespace

CurlTransfer::CurlTransfer(std::chrono::milliseconds noProgressBound) : bound_(noProgressBound) {
    static std::once_flag once;
    // curl_global_init runs once per process, whichever transfer is built first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TransferResult CurlTransfer::Fetch(const TransferRequest& request, const ProgressSink& progress) {
    // The flag is cleared before anything else, so an Abort that came while no Fetch ran does not
    // end this one.
    abort_.store(false);
    const std::string why = Refusal(request);
    if (!why.empty()) {
        return Refused(request, why);
    }
    MakeFolderOf(request.localFile);
    TransferResult result = IsFtp(request) ? FtpDownload(request, abort_, bound_).Run(progress)
                                           : HttpDownload(request, abort_, bound_).Run(progress);
    // The checksum is checked only after the downloader has closed the local file.
    CheckSha256(request, result);
    return result;
}

void CurlTransfer::Abort() {
    abort_.store(true);
}

std::unique_ptr<FileTransfer> MakeFileTransfer(std::chrono::milliseconds noProgressBound) {
    return std::make_unique<CurlTransfer>(noProgressBound);
}

}  // namespace qvl::net
