#include "viewer/app/qvlapplication.h"

#include <QDirIterator>
#include <QIcon>

#include "viewer/dialogs/errorreport.h"

namespace qvl {

QvlApplication::QvlApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Quorvel '98");
    // Wayland matches windows to their desktop entry by this name.
    setDesktopFileName("qvl98");
    // One icon, rendered at every size, for every window, the tray and the
    // about box.
    QIcon icon;
    for (QDirIterator it(":/icons", {"qvl98.png"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        icon.addFile(it.next());
    }
    setWindowIcon(icon);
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
