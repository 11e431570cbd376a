// Where the text view's printout goes: a printer of the system, picked in the
// print dialog, or, on a system without printers, a PDF file that the user
// names. Nothing is ever written to a place the user did not choose. The
// viewer answers the questions with Qt's dialogs, tests with scripted answers.
#pragma once

#include <QString>

class QPrinter;

namespace qvl {

class PrintDialogs {
  public:
    virtual ~PrintDialogs() = default;

    // Points `printer` at the output the user chooses; false when cancelled.
    // `fileName` names a PDF file, without folder and extension; it is
    // offered in the documents folder.
    bool Choose(QPrinter& printer, bool hasSelection, const QString& fileName);

  protected:
    virtual bool HasPrinters() const = 0;
    // The print dialog on `printer`, offering the selection when there is
    // one; false when cancelled.
    virtual bool ChoosePrinter(QPrinter& printer, bool hasSelection) = 0;
    // A save dialog for a PDF file, proposing `proposed`; empty when
    // cancelled.
    virtual QString ChoosePdfFile(const QString& proposed) = 0;
};

}  // namespace qvl
