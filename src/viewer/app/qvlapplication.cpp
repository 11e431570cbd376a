#include "viewer/app/qvlapplication.h"

#include "viewer/dialogs/errorreport.h"

namespace qvl {

QvlApplication::QvlApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Quorvel '98");
}

bool QvlApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

}  // namespace qvl
