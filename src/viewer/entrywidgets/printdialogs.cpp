/*
 * Points the printer either at a system printer through the subclass's print dialog or, with no
 * printer present, at a PDF file picked in a save dialog; the PDF is proposed in the documents
 * folder, or in the home folder when Qt reports no documents location.
 */
#include "viewer/entrywidgets/printdialogs.h"

#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

namespace qvl {

bool PrintDialogs::Choose(QPrinter& printer, bool hasSelection, const QString& fileName) {
    if (HasPrinters()) {
        return ChoosePrinter(printer, hasSelection);
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    const QString file = ChoosePdfFile(folder + "/" + fileName + ".pdf");
    if (file.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

}  // namespace qvl
