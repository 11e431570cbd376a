#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace qvl {

// The small window that shows which file is being unpacked and how far.
class Textractdlg : public QWidget {
    Q_OBJECT
  public:
    explicit Textractdlg(QWidget* parent = nullptr);

    // Shows the window without waiting and paints it at once.
    void ShowNow();
    // The file now unpacked, with its unpacked size.
    void SetFile(const QString& name, qint64 size);
    // How many bytes of that file are unpacked.
    void SetDone(qint64 bytes);

  private:
    QLabel* filename_;
    QProgressBar* progress_;
    qint64 size_ = 0;
};

}  // namespace qvl
