/*
 * Implements the Prompter's questions and notices as modal Qt message boxes on parent_, titled
 * with the application name; each Windows-1252 text passes through QStringFromAnsi before display.
 */
#include "viewer/dialogs/messageboxprompter.h"

#include <QApplication>
#include <QMessageBox>

#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
             QMessageBox::StandardButton button) {
    QMessageBox box(icon, QApplication::applicationName(), QStringFromAnsi(text), button, parent);
    box.exec();
}

}  // namespace

// Only a click on Yes returns true; any other answer returns false.
bool MessageBoxPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(), QStringFromAnsi(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::ShowError(const std::string& text) {
    ShowBox(parent_, QMessageBox::Critical, text, QMessageBox::Cancel);
}

void MessageBoxPrompter::ShowInformation(const std::string& text) {
    ShowBox(parent_, QMessageBox::Information, text, QMessageBox::Ok);
}

}  // namespace qvl
