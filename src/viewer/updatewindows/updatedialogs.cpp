/*
 * Qt message boxes and a folder picker for the update prompts that UpdateDialogs does not pass on
 * to the viewer's prompter. Every text arrives ANSI-coded and is converted, and each box is titled
 * with the application name and parented to parent_.
 */
#include "viewer/updatewindows/updatedialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "viewer/language/applylanguage.h"

namespace qvl {

// Any answer other than Yes or No, such as closing the box with Escape, counts as Cancel.
UpdatePrompter::Answer UpdateDialogs::AskYesNoCancel(const std::string& text) {
    switch (QMessageBox::question(parent_, QApplication::applicationName(), QStringFromAnsi(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

// The picker opens on the desktop. A cancelled picker returns an empty QString, which gives the
// empty string that callers take as cancelled.
std::string UpdateDialogs::BrowseFolder(const std::string& title) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder =
        QFileDialog::getExistingDirectory(parent_, QStringFromAnsi(title), desktop);
    return QFile::encodeName(folder).toStdString();
}

// The box has a single Abort button, and nothing is returned from it.
void UpdateDialogs::ShowAbortError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QStringFromAnsi(text),
                    QMessageBox::Abort, parent_);
    box.exec();
}

void UpdateDialogs::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringFromAnsi(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace qvl
