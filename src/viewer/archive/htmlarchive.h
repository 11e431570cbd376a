// "Open in browser" of an HTML-archive entry, without its window: the pages
// are unpacked flat into their own folder below the temporary folder, off the
// window's thread, and the start page is opened.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rar/trar.h"
#include "viewer/archive/archiveworker.h"
#include "viewer/database/language.h"
#include "viewer/preferences/prompter.h"

namespace qvl {

// The folder below the temporary folder that HTML pages are unpacked into.
inline constexpr const char* kHtmlTempFolder = "QVL_HTML.TMP/";

// The files (full stored names) of an entry's folder in a module's archive;
// folders are left out. The component reports any error through its events.
std::vector<std::string> ListEntryFolder(TRAR& rar, const std::string& archive,
                                         const std::string& folder);

// The pages of an HTML-archive entry: its module archive and the files of its
// folder there.
struct HtmlPages {
    std::string archive;
    std::vector<std::string> files;
};

class HtmlArchive : public QObject {
    Q_OBJECT
  public:
    struct Services {
        // Opens the start page in the browser.
        std::function<void(const std::string& page)> open;
        // The viewer's answer to an error code of the archive component.
        std::function<void(int code)> rarError;
    };
    // Failures are told through `prompter`: language string 1158, or the
    // text of an exception.
    HtmlArchive(const Language& language, Prompter& prompter, Services services,
                QObject* parent = nullptr);
    // Cancels a running unpacking and waits for it.
    ~HtmlArchive() override;

    bool Busy() const { return worker_.Busy(); }

    // Starts emptying the pages folder, so that no page of another entry is
    // left to open, and unpacking into it. When it is over, `ended` runs
    // first, then the start page opens, or the failure is told; nothing
    // follows a cancel. Not while Busy().
    void Unpack(const HtmlPages& pages, const std::string& tempDir, std::function<void()> ended);
    // Stops the unpacking within the file being written.
    void Cancel();

  signals:
    // The file being unpacked, then how much of it is done, 0 to 100; sent
    // from the worker thread.
    void Extracting(const QString& storedName);
    void Percent(int percent);

  private:
    void ConnectEvents();
    void Finish(bool ok, const std::string& page);

    const Language& language_;
    Prompter& prompter_;
    Services services_;
    TRAR rar_;
    std::atomic<bool> cancelled_{false};
    std::uint64_t entrySize_ = 0;  // only the worker touches these two
    int lastPercent_ = 0;
    // Last, so that it waits for a running job before the component goes.
    ArchiveWorker worker_;
};

}  // namespace qvl
