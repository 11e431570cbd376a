#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qvl {

// The small window that shows which file is being unpacked and how far. Its
// Cancel button asks the running extraction to stop.
class Textractdlg : public QDialog {
    Q_OBJECT
  public:
    explicit Textractdlg(QWidget* parent = nullptr);

    void Begin();
    void End();
    void SetFileName(const QString& name);
    void SetPercent(int percent);

    // Escape and the window's close button cancel too; the window stays
    // until the extraction has stopped.
    void reject() override { emit CancelRequested(); }

  signals:
    void CancelRequested();

  private:
    QLabel* filename_;
    QProgressBar* progress_;
};

}  // namespace qvl
