#include "viewer/app/qvlapplication.h"

#include <cstdlib>

#include "common/fatalerror.h"
#include "viewer/mainwindow/messageboxprompter.h"

namespace qvl {

QvlApplication::QvlApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Quorvel '98");
}

bool QvlApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const FatalError& error) {
        ShowFatalBox(QString::fromStdString(error.what()));
        std::_Exit(EXIT_FAILURE);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    return false;
}

}  // namespace qvl
