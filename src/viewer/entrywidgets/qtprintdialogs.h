#pragma once

#include "viewer/entrywidgets/printdialogs.h"

class QWidget;

namespace qvl {

// The print choices with Qt's print and file dialogs.
class QtPrintDialogs : public PrintDialogs {
  public:
    explicit QtPrintDialogs(QWidget* parent) : parent_(parent) {}

  protected:
    bool HasPrinters() const override;
    bool ChoosePrinter(QPrinter& printer, bool hasSelection) override;
    QString ChoosePdfFile(const QString& proposed) override;

  private:
    QWidget* parent_;
};

}  // namespace qvl
