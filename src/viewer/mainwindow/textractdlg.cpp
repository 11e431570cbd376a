/*
 * A fixed-size tool window that stays above other windows, with a file-name label over a progress
 * bar running from 0 to 100. ShowNow clears and shows it, SetFile starts a new file and stores its
 * size, and SetDone turns a byte count into a percentage. Each method repaints at once, so the
 * window updates while the caller keeps working.
 */
#include "viewer/mainwindow/textractdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace qvl {

Textractdlg::Textractdlg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      filename_(new QLabel(this)),
      progress_(new QProgressBar(this)) {
    setObjectName("extractdlg");
    setWindowTitle("Extracting...");
    setFixedSize(253, 36);
    filename_->setObjectName("filename");
    filename_->setGeometry(4, 4, 245, 14);
    progress_->setObjectName("ProgressBar");
    progress_->setGeometry(5, 20, 244, 13);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
}

void Textractdlg::ShowNow() {
    filename_->clear();
    progress_->setValue(0);
    show();
    repaint();
}

void Textractdlg::SetFile(const QString& name, qint64 size) {
    size_ = size;
    filename_->setText(name);
    progress_->setValue(0);
    filename_->repaint();
}

void Textractdlg::SetDone(qint64 bytes) {
    // Percent is bytes * 100 / size, capped at 100; for example, 300 of 1200 bytes shows 25. A
    // size of zero or less shows 100 and avoids dividing by zero.
    progress_->setValue(size_ > 0 ? static_cast<int>(std::min<qint64>(100, bytes * 100 / size_))
                                  : 100);
    progress_->repaint();
}

}  // namespace qvl
