/*
 * A small tool window, kept on top, that shows an extraction's current file name and percent.
 * Begin clears both and opens the window, SetFileName and SetPercent update it while the
 * extraction runs, and End closes it as accepted. Cancel and the overridden reject only emit
 * CancelRequested, so the window stays until End.
 */
#include "viewer/entrywidgets/textractdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qvl {

Textractdlg::Textractdlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      filename_(new QLabel(this)),
      progress_(new QProgressBar(this)) {
    setObjectName("extractdlg");
    setWindowTitle("Extracting...");
    // Modal while it shows, so that nothing starts another archive operation;
    // the event loop keeps running and the window stays responsive.
    setWindowModality(Qt::ApplicationModal);
    filename_->setObjectName("filename");
    filename_->setMinimumWidth(244);
    progress_->setObjectName("ProgressBar");
    progress_->setRange(0, 100);
    progress_->setFixedHeight(13);
    progress_->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::rejected, this, &Textractdlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(filename_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
}

void Textractdlg::Begin() {
    filename_->clear();
    progress_->setValue(0);
    // open() returns at once, so the caller goes on extracting while the window shows.
    open();
}

void Textractdlg::End() {
    // done() closes the window directly; calling reject() here would only emit CancelRequested
    // again.
    done(Accepted);
}

void Textractdlg::SetFileName(const QString& name) {
    filename_->setText(name);
}

void Textractdlg::SetPercent(int percent) {
    progress_->setValue(percent);
}

}  // namespace qvl
