/*
 * Shows critical Qt message boxes for errors, and reports the exception being handled through the
 * right one.
 */
#include "viewer/dialogs/errorreport.h"

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>

#include "common/fatalerror.h"

namespace qvl {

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

// This must run inside a catch handler, since the bare throw rethrows the exception being handled.
// A FatalError ends the process through _Exit once its box closes, skipping destructors and atexit
// handlers. Any other exception is only shown.
void ReportCurrentException() {
    try {
        throw;
    } catch (const FatalError& error) {
        ShowFatalBox(QString::fromStdString(error.what()));
        std::_Exit(EXIT_FAILURE);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

}  // namespace qvl
