/*
 * Runs the HTML export from its window. The button builds an ExportJob from the session's settings
 * and the check boxes and hands it to ExportRun, which works on its own thread. Log lines,
 * settings requests and message boxes come back as signals; the blocking ones hold the export
 * thread until this window has handled them. Closing while the run is busy asks it to stop and
 * puts off the close until Finished arrives.
 */
#include "viewer/exportwindows/texport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "common/codepage.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

QCheckBox* CheckBox(const char* name, const char* text, QWidget* parent) {
    // Each box is parented to the window, so Qt deletes it with the window.
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Texport::Texport(ViewerSession& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      log_(new QListWidget(this)),
      button1_(new QPushButton(QStringLiteral("Button1"), this)),
      onlynew_(CheckBox("onlynew", "only new or updated file + index", this)),
      nonewimg_(CheckBox("nonewimg", "Do not add icons for new/updates", this)),
      nozip_(CheckBox("nozip", "nozip", this)),
      site_(CheckBox("site", "pages for any browser", this)),
      run_(session.Lang(), this) {
    setObjectName("Texport");
    setWindowTitle(QStringLiteral("export"));
    resize(695, 473);
    log_->setObjectName("log");
    button1_->setObjectName("Button1");
    // The options in two rows beside the button keep the window at its size.
    auto* layout = new QGridLayout(this);
    layout->addWidget(log_, 0, 0, 1, 4);
    layout->addWidget(button1_, 1, 0);
    layout->addWidget(onlynew_, 1, 1);
    layout->addWidget(nonewimg_, 1, 2);
    layout->addWidget(nozip_, 2, 1);
    layout->addWidget(site_, 2, 2);
    layout->setColumnStretch(3, 1);
    connect(button1_, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(&run_, &ExportRun::Logged, this, &Texport::AddLogLine);
    // BlockingQueuedConnection runs the handler on this window's thread and holds the emitting
    // export thread until it returns, so the settings are saved or loaded before the export goes
    // on.
    connect(&run_, &ExportRun::SaveSettingsRequested, this,
            Guarded([this] { session_.Store().SaveSettings(); }), Qt::BlockingQueuedConnection);
    connect(&run_, &ExportRun::LoadSettingsRequested, this,
            Guarded([this] { session_.Store().LoadSettings(); }), Qt::BlockingQueuedConnection);
    // Boxes block the same way: the export waits until the box has been answered.
    connect(&run_, &ExportRun::BoxRequested, this,
            Guarded([this](ExportBox box, const std::string& text) { ShowBox(box, text); }),
            Qt::BlockingQueuedConnection);
    connect(&run_, &ExportRun::Finished, this,
            Guarded([this](bool, const QString& error) { ExportFinished(error); }));
}

// The export runs once per program run: the button stays disabled after it.
void Texport::Button1Click() {
    // The job is built first, from the check boxes as they stand at the click.
    ExportJob job = Job();
    button1_->setEnabled(false);
    log_->clear();
    run_.Start(std::move(job));
}

ExportJob Texport::Job() const {
    const Settings& v = session_.Values();
    const std::string temp = session_.TempDir();
    const std::string& programDir = session_.Options().programDir;
    ExportJob job;
    job.database = {programDir, v.altmoddir, temp, static_cast<CheatLanguage>(v.cheatlng),
                    v.discredz};
    job.systemName = session_.Controller().System().name;
    // The export folder is EXPORTHTML below the program folder.
    job.places = {programDir + "EXPORTHTML/", temp, v.addresses.webSite, v.archivePassword};
    job.options = {onlynew_->isChecked(), nonewimg_->isChecked(), nozip_->isChecked(),
                   site_->isChecked()};
    return job;
}

void Texport::AddLogLine(const QString& line) {
    log_->addItem(line);
    log_->scrollToBottom();
}

void Texport::ShowBox(ExportBox box, const std::string& text) {
    switch (box) {
        case ExportBox::Message:
            QMessageBox(QMessageBox::NoIcon, windowTitle(), QStringFromAnsi(text), QMessageBox::Ok,
                        this)
                .exec();
            break;
        case ExportBox::Information:
            session_.Prompt().ShowInformation(text);
            break;
        case ExportBox::Error:
            session_.Prompt().ShowError(text);
            break;
    }
}

void Texport::ExportFinished(const QString& error) {
    // A non-empty error is logged and also shown in a box; an empty one ends the run quietly.
    if (!error.isEmpty()) {
        AddLogLine(QStringLiteral("Export stopped: ") + error);
        ShowErrorBox(error);
    }
    // Set only by CloseWhenStopped: the close that was put off while the export ran happens now.
    if (closeWhenStopped_) {
        close();
    }
}

Texport::~Texport() {
    // The destructor cannot put anything off, so it stops the run and waits for it in a local
    // event loop.
    StopExport();
}

// Closing ends the program, so a running export stops first. Waiting for
// it here, inside the close, would keep the export's next question from
// being delivered; the window closes when the export reports its end.
void Texport::closeEvent(QCloseEvent* event) {
    if (CloseWhenStopped()) {
        // Ignoring the event keeps the window open until ExportFinished closes it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Texport::reject() {
    // Escape reaches reject rather than closeEvent, so it is put off in the same way.
    if (!CloseWhenStopped()) {
        QDialog::reject();
    }
}

bool Texport::CloseWhenStopped() {
    if (!run_.Busy()) {
        return false;
    }
    run_.Stop();
    // The flag tells ExportFinished to close the window once the run reports its end.
    closeWhenStopped_ = true;
    return true;
}

void Texport::StopExport() {
    if (!run_.Busy()) {
        return;
    }
    run_.Stop();
    QEventLoop wait;
    // Connecting before Busy is checked again means a Finished sent between the two checks is not
    // missed. If the run has already ended, exec is skipped.
    connect(&run_, &ExportRun::Finished, &wait, &QEventLoop::quit);
    if (run_.Busy()) {
        wait.exec();
    }
}

}  // namespace qvl
