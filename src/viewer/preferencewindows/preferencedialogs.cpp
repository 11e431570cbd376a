/*
 * Shows the folder and program pickers and the plain message box above parent_. It turns between
 * the settings' byte strings and QString through the file-name encoding.
 */
#include "viewer/preferencewindows/preferencedialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "viewer/language/applylanguage.h"

namespace qvl {

std::string PreferenceDialogs::BrowseFolder(const std::string& title) {
    // The picker starts at the root folder. Cancelling gives an empty QString, which becomes an
    // empty string.
    const QString folder =
        QFileDialog::getExistingDirectory(parent_, QStringFromAnsi(title), QDir::rootPath());
    return QFile::encodeName(folder).toStdString();
}

std::string PreferenceDialogs::BrowseProgram(const std::string& title) {
    QFileDialog dialog(parent_, QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Folders are listed so the user can move through them; of the files, only executables are
    // listed.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // A rejected dialog or an empty selection returned empty above; otherwise the first chosen
    // file is used.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void PreferenceDialogs::ShowMessage(const std::string& text) {
    // The box has no icon and uses the application name as its title.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringFromAnsi(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace qvl
