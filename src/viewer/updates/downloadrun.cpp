/*
 * Fetches the checked components from one server and decides what the run's end means for the
 * dialog. Run builds a request per checked row, reports job, progress and row results through the
 * feedback, and returns a DownloadOutcome. FinishDownload then shows the matching box or calls
 * install. Abort may come from another thread; the atomic flag is read between rows.
 */
#include "viewer/updates/downloadrun.h"

#include "net/jobtext.h"

namespace qvl {
namespace {

// An index into the language texts, shown when some downloads failed or the run was aborted.
constexpr int kSomeFailed = 1216;
constexpr const char* kFtpErrorPrefix = "FTP-Error: ";

}  // namespace

net::TransferRequest DownloadRun::RequestFor(const CatalogueServer& server,
                                             const CatalogueComponent& row,
                                             const DownloadSettings& settings) const {
    net::TransferRequest request;
    request.type = server.type;
    request.host = server.host;
    request.directory = server.dir;
    // An empty directory stays empty; "pub" becomes "pub/".
    if (!request.directory.empty() && !request.directory.ends_with('/')) {
        request.directory += '/';
    }
    request.remoteFile = row.file;
    request.localFile = settings.folder + row.file;
    request.login = server.login;
    request.password = server.pass;
    request.port = server.port;
    // Resuming needs both the server's "yes" and the user's setting.
    request.resume = server.resume == "yes" && settings.resume;
    request.proxy = settings.proxy;
    request.sha256 = row.sha256;
    return request;
}

DownloadOutcome DownloadRun::Run(const CatalogueServer& server,
                                 const std::vector<ComponentRow>& rows,
                                 const DownloadSettings& settings) {
    DownloadOutcome outcome;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ComponentRow& row = rows[i];
        if (!row.checked || aborted_) {
            // Unchecked rows, and every row after an Abort, are shown again with the bare caption.
            feedback_.ShowRow(i, row.caption);
            continue;
        }
        const net::TransferRequest request = RequestFor(server, row.component, settings);
        feedback_.ShowJob(net::DownloadingText(request));
        const net::TransferResult result = transfer_.Fetch(
            request, [this](const net::TransferProgress& p) { feedback_.ShowProgress(p); });
        feedback_.ShowJob(result.job);
        // Empty progress, with nothing received, clears the progress text.
        feedback_.ShowProgress({});
        if (!result.httpError.empty()) {
            // The row stays as it was: the server, not the file, failed.
            return {DownloadOutcome::End::HttpError, result.httpError, aborted_};
        }
        feedback_.ShowRow(i, (result.success ? kDownloadedMark : kFailedMark) + row.caption);
        if (!result.success) {
            // A failed file does not stop the run; later rows are still fetched.
            outcome.end = DownloadOutcome::End::Failed;
        }
        if (!result.ftpError.empty()) {
            // Unlike an HTTP error, an FTP error comes after the row is marked. Later rows are
            // then not reported.
            return {DownloadOutcome::End::FtpError, result.ftpError, aborted_};
        }
    }
    outcome.aborted = aborted_;
    return outcome;
}

void DownloadRun::Abort() {
    // The flag stops later rows, and transfer_.Abort ends the fetch under way.
    aborted_ = true;
    transfer_.Abort();
}

bool FinishDownload(const DownloadOutcome& outcome, UpdatePrompter& prompter,
                    const Language& language, const std::function<void()>& install) {
    switch (outcome.end) {
        case DownloadOutcome::End::HttpError:
            prompter.ShowError(outcome.error);
            // Returning the aborted flag keeps the dialog open unless the run was aborted.
            return outcome.aborted;
        case DownloadOutcome::End::FtpError:
            prompter.ShowMessage(kFtpErrorPrefix + outcome.error);
            return true;
        case DownloadOutcome::End::Failed:
            prompter.ShowError(language.LangText(kSomeFailed));
            return true;
        case DownloadOutcome::End::Downloaded:
            break;
    }
    // An aborted run installs nothing, even when what it fetched was whole.
    if (outcome.aborted) {
        prompter.ShowError(language.LangText(kSomeFailed));
    } else {
        install();
    }
    return true;
}

}  // namespace qvl
