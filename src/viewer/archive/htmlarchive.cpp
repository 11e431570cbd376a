/*
 * Lists an entry's files and unpacks them as HTML pages on a worker thread. ListEntryFolder lists
 * with a temporary OnListFile handler. HtmlArchive owns its own TRAR, whose events, set once in
 * the constructor, send progress signals and queue errors to this object's thread. Unpack empties
 * the target folder and extracts on the worker; its completion runs back on this object's thread,
 * calls `ended`, then opens index.html or reports the failure. Cancel sets a flag read by the data
 * event and Finish, and the component's Stop.
 */
#include "viewer/archive/htmlarchive.h"

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/paths.h"
#include "platform/deletetree.h"
#include "rar/rarheaderwalker.h"
#include "viewer/archive/archiveextraction.h"
#include "viewer/archive/rarhandlers.h"
#include "viewer/archive/scopedvalue.h"

namespace qvl {

std::vector<std::string> ListEntryFolder(TRAR& rar, const std::string& archive,
                                         const std::string& folder) {
    // The trailing '/' keeps folder "abc" from matching files of "abcd".
    const std::string prefix = NormaliseSeparators(folder) + "/";
    std::vector<std::string> files;
    rar.ArchiveName = archive;
    // The handler refers to this frame, so it must not outlive it.
    const ScopedValue<TListFileProc> listing(
        rar.OnListFile, [&prefix, &files](TRAR&, const RARHeaderData& file) {
            // Folders are skipped; the prefix test ignores the case of a to z, and the full stored
            // name is kept.
            if ((file.FileAttr & kAttrDirectory) == 0 && StartsWithFoldAZ(file.FileName, prefix)) {
                files.push_back(file.FileName);
            }
        });
    // The earlier OnListFile returns when `listing` goes out of scope, after the result is built.
    rar.List();
    return files;
}

HtmlArchive::HtmlArchive(const Language& language, Prompter& prompter, Services services,
                         QObject* parent)
    : QObject(parent),
      language_(language),
      prompter_(prompter),
      services_(std::move(services)),
      worker_([this](const std::string& what) { prompter_.ShowError(AnsiFromUtf8(what)); }) {
    ConnectEvents();
}

HtmlArchive::~HtmlArchive() {
    // worker_, declared last, is destroyed first and waits for the job; the cancel makes that wait
    // short.
    Cancel();
}

// The events come on the worker thread: errors are answered on this object's
// thread, progress goes out as signals.
void HtmlArchive::ConnectEvents() {
    rar_.OnError = [this](TRAR&, int code) {
        // Queued, so the viewer's answer runs on this object's thread, not the worker.
        QMetaObject::invokeMethod(
            this, [this, code] { services_.rarError(code); }, Qt::QueuedConnection);
    };
    rar_.OnExtracting = [this](TRAR&, const RARHeaderData& file) {
        // Size and last percentage restart with each file, so the bar shows per-file progress.
        entrySize_ = file.UnpSize;
        lastPercent_ = 0;
        emit Extracting(QString::fromStdString(file.FileName));
        emit Percent(0);
    };
    rar_.OnProcessData = [this](TRAR&, const unsigned char*, int, int position) {
        // A negative answer makes the component stop within the current file once Cancel has run.
        if (cancelled_) {
            return -1;
        }
        const int percent = PercentUnpacked(position, entrySize_);
        // Only a change is emitted, keeping the signals per file few.
        if (percent != lastPercent_) {
            lastPercent_ = percent;
            emit Percent(percent);
        }
        return 1;
    };
}

void HtmlArchive::Unpack(const HtmlPages& pages, const std::string& tempDir,
                         std::function<void()> ended) {
    const std::string target = tempDir + kHtmlTempFolder;
    // Both flags are cleared first, else an earlier cancel would stop this run or silence its end.
    cancelled_ = false;
    rar_.Stop = false;
    // All of the work happens behind the worker's boundary, so that whatever
    // throws ends as a failure that is told, with the window closed.
    worker_.Start(
        [this, pages, target] {
            // Emptied before the empty-selection check, so even that failure leaves no page of
            // another entry to open.
            RemoveTree(target);
            if (pages.files.empty()) {
                return false;  // an empty selection would unpack the whole archive
            }
            rar_.ArchiveName = pages.archive;
            rar_.FilesToExtract.Clear();
            for (const std::string& file : pages.files) {
                rar_.FilesToExtract.Add(file);
            }
            rar_.TargetDir = target;
            return rar_.ExtractFlat();
        },
        [this, page = target + "index.html", ended = std::move(ended)](bool ok) {
            // `ended` goes first so the caller can close its window before the browser opens or
            // the error appears.
            ended();
            Finish(ok, page);
        });
}

void HtmlArchive::Finish(bool ok, const std::string& page) {
    // After a cancel neither the page nor an error follows.
    if (cancelled_) {
        return;
    }
    if (ok) {
        services_.open(page);
    } else {
        prompter_.ShowError(language_.LangText(kExtractFailedString));
    }
}

void HtmlArchive::Cancel() {
    cancelled_ = true;
    rar_.Stop = true;
}

}  // namespace qvl
