/*
 * Shows the viewer's message boxes through QMessageBox, each titled with the application name. The
 * prompter methods convert their Windows-1252 text with QStringFromAnsi and parent the box to the
 * stored widget. The two free functions take a ready QString, have no parent and set an object
 * name, so each box can be found by that name.
 */
#include "viewer/mainwindow/messageboxprompter.h"

#include <QApplication>
#include <QMessageBox>

#include "viewer/language/applylanguage.h"

namespace qvl {

// Only the Yes button gives true; No or any other way of closing the box gives false.
bool MessageBoxPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(), QStringFromAnsi(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::ShowError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QStringFromAnsi(text),
                    QMessageBox::Cancel, parent_);
    box.exec();
}

void MessageBoxPrompter::ShowInformation(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QStringFromAnsi(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

void ShowFatalBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Cancel);
    box.setObjectName("fatalbox");
    box.exec();
}

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok);
    box.setObjectName("errorbox");
    box.exec();
}

}  // namespace qvl
