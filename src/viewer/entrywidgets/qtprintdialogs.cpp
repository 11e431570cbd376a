#include "viewer/entrywidgets/qtprintdialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace qvl {

bool QtPrintDialogs::HasPrinters() const {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrintDialogs::ChoosePrinter(QPrinter& printer, bool hasSelection) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    // A file is made only where there is no printer, through ChoosePdfFile:
    // the dialog's own file output would propose the working folder.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

QString QtPrintDialogs::ChoosePdfFile(const QString& proposed) {
    return QFileDialog::getSaveFileName(parent_, QString(), proposed, "PDF (*.pdf)");
}

}  // namespace qvl
