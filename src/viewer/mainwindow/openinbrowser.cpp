/*
 * Opens a target either through the desktop's URL handler or by starting the configured browser
 * program with the target as its only argument. A failure in either path is reported through the
 * prompter.
 */
#include "viewer/mainwindow/openinbrowser.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "common/codepage.h"

namespace qvl {

void OpenInBrowser(const std::string& target, bool sbrowser, const std::string& browser,
                   Prompter& prompter) {
    const QString text = QString::fromStdString(target);
    if (sbrowser) {
        // An existing path becomes a file URL; anything else is parsed as typed input, so a bare
        // host name still becomes a web address.
        const QUrl url =
            QFileInfo::exists(text) ? QUrl::fromLocalFile(text) : QUrl::fromUserInput(text);
        if (!QDesktopServices::openUrl(url)) {
            prompter.ShowError("Couldn't execute: " + AnsiFromUtf8(target));
        }
        return;
    }
    // An empty browser name fails without starting anything. The error names the browser,
    // converted from UTF-8 to the ANSI text the prompter expects.
    if (browser.empty() || !QProcess::startDetached(QString::fromStdString(browser), {text})) {
        prompter.ShowError("Couldn't execute: " + AnsiFromUtf8(browser));
    }
}

}  // namespace qvl
