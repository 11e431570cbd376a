/*
 * Builds the archive panel's widgets and hands the real work to extraction_, which lists an
 * entry's rows and makes extract or open jobs. Start runs a job through worker_ on another thread
 * while the shared Textractdlg is shown, and the end callback comes back on this thread to
 * re-enable the Extract button, close the window, run the caller's follow-up and emit
 * ExtractionEnded. Feedback from the extraction arrives through the ExtractionFeedback overrides,
 * which queue boxes and progress onto the window's thread. The destination field is checked with
 * CheckDir whenever it loses focus or a folder is browsed, falling back to defaultDestination_
 * when rejected.
 */
#include "viewer/entrywidgets/archivepanel.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/codepage.h"
#include "common/dosdatetime.h"
#include "platform/diskspace.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/entrywidgets/textractdlgshown.h"
#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

constexpr int kBrowseTitle = 1156;

// Labels carry their tag in kTagProperty so that ApplyLanguageTo can fill their text; no text is
// set here.
QLabel* TaggedLabel(int tag, const char* name, QWidget* parent, bool wrap = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty(kTagProperty, tag);
    label->setWordWrap(wrap);
    return label;
}

// Same tagging as TaggedLabel, for buttons whose caption comes from the language.
QPushButton* TaggedButton(int tag, const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty(kTagProperty, tag);
    return button;
}

QString FromNative(const std::string& text) {
    return QString::fromStdString(text);
}

// The default Services, all using the desktop; the folder picker and message box are parented to
// the panel, and free space comes from the platform's FreeDiskSpace.
ArchivePanel::Services DesktopServices(QWidget* parent) {
    return {
        [parent](const QString& title) {
            // An empty QString as start folder leaves the choice of where the picker opens to Qt;
            // a cancel returns an empty string.
            return QFileDialog::getExistingDirectory(parent, title, QString());
        },
        [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
        [parent](const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
            box.exec();
        },
        FreeDiskSpace,
    };
}

}  // namespace

// services_ is built from `this` before the child widgets exist, which is fine because its lambdas
// only keep the pointer. The worker's error callback turns the UTF-8 text of a failure into
// Windows-1252 for the prompter.
ArchivePanel::ArchivePanel(const Language& language, Prompter& prompter, Textractdlg& extractdlg,
                           QWidget* parent)
    : QGroupBox(parent),
      language_(language),
      prompter_(prompter),
      services_(DesktopServices(this)),
      extraction_(language, *this),
      arcdesc_(new QPlainTextEdit(this)),
      rardest_(new QLineEdit(this)),
      rarfiles_(new QTreeWidget(this)),
      extract_(TaggedButton(1100, "extract", this)),
      extractdlg_(&extractdlg),
      worker_([this](const std::string& what) { prompter_.ShowError(AnsiFromUtf8(what)); }) {
    setObjectName("unrarg");
    setProperty(kTagProperty, 1096);
    arcdesc_->setObjectName("arcdesc");
    arcdesc_->setReadOnly(true);
    arcdesc_->setMaximumHeight(60);
    // The file list must be set up before the layout below adds rarfiles_ to it.
    MakeFileList();

    auto* intro = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveCDIcon).pixmap(32, 32));
    intro->addWidget(icon, 0, Qt::AlignTop);
    intro->addWidget(TaggedLabel(1097, "Label1", this, true), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(intro);
    layout->addWidget(TaggedLabel(1098, "arcdescl", this));
    layout->addWidget(arcdesc_);
    layout->addWidget(TaggedLabel(1099, "Label2", this));
    layout->addWidget(MakeDestinationRow());
    layout->addWidget(TaggedLabel(1104, "Label7", this));
    layout->addWidget(rarfiles_, 1);
    layout->addWidget(MakeButtonRow());
    layout->addWidget(TaggedLabel(1103, "Label8", this, true));

    // The window serves other archive work too, whose cancel must not stop
    // this component's next listing.
    connect(extractdlg_, &Textractdlg::CancelRequested, this, [this] {
        // Busy() is true only while this panel's own job runs, so a cancel meant for another
        // archive operation is ignored here.
        if (Busy()) {
            extraction_.Cancel();
        }
    });
    // Runs last, after every tagged child exists, so that all of them receive their texts.
    ApplyLanguageTo(this, language_, true);
}

ArchivePanel::~ArchivePanel() {
    // Asks a running job to stop before the members go; worker_, declared last, is destroyed first
    // and waits for the job while extraction_ and the widgets still exist.
    extraction_.Cancel();
}

QWidget* ArchivePanel::MakeDestinationRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    rardest_->setObjectName("rardest");
    // The filter catches the field's focus loss so that a typed folder is checked as soon as the
    // user leaves it.
    rardest_->installEventFilter(this);
    // Moving focus to Extract makes the field lose focus, which runs the same check as leaving it
    // by mouse.
    connect(rardest_, &QLineEdit::returnPressed, this, [this] { extract_->setFocus(); });
    auto* browse = new QPushButton(row);
    browse->setObjectName("Button1");
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Each button slot is wrapped with Guarded so that an exception shows an error box instead of
    // unwinding through Qt's signal.
    connect(browse, &QPushButton::clicked, this, Guarded([this] { BrowseDestination(); }));
    layout->addWidget(rardest_, 1);
    layout->addWidget(browse);
    return row;
}

QWidget* ArchivePanel::MakeButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* openFolder = TaggedButton(1101, "Button2", row);
    QPushButton* selectAll = TaggedButton(1102, "BitBtn2", row);
    connect(extract_, &QPushButton::clicked, this, Guarded([this] { ExtractSelected(); }));
    connect(openFolder, &QPushButton::clicked, this, Guarded([this] { OpenDestination(); }));
    connect(selectAll, &QPushButton::clicked, this, Guarded([this] { SelectAllFiles(); }));
    layout->addWidget(extract_);
    layout->addWidget(openFolder);
    layout->addWidget(selectAll);
    layout->addStretch(1);
    return row;
}

void ArchivePanel::MakeFileList() {
    rarfiles_->setObjectName("rarfiles");
    // The column order here must match the Column enum, which indexes both the captions and the
    // widths below.
    rarfiles_->setHeaderLabels({"File", "Size", "Packed", "Date", "Time", "Full"});
    // The hidden "Full" column keeps its design caption.
    rarfiles_->setProperty(kColumnTagsProperty, QVariantList{1105, 1106, 1107, 1108, 1109});
    // Indexed by Column: widths[DateColumn] is the third entry... rather the fourth, 60;
    // FullColumn has no width because it stays hidden.
    const int widths[] = {200, 60, 60, 60, 49};
    for (int column = FileColumn; column < FullColumn; ++column) {
        rarfiles_->setColumnWidth(column, widths[column]);
    }
    // Wide enough for the short date of this system's locale.
    const QString longestDate =
        QLocale::system().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    // Takes the larger of the design width and the measured date plus 12 pixels of padding; a date
    // of 28 December has two-digit day and month, so it gives the widest short form.
    rarfiles_->setColumnWidth(
        DateColumn,
        std::max(widths[DateColumn], fontMetrics().horizontalAdvance(longestDate) + 12));
    rarfiles_->headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight);
    rarfiles_->headerItem()->setTextAlignment(PackedColumn, Qt::AlignRight);
    // The hidden column still holds each row's full text, which the visible columns do not show.
    rarfiles_->setColumnHidden(FullColumn, true);
    rarfiles_->setRootIsDecorated(false);
    rarfiles_->setUniformRowHeights(true);
    // Extended selection lets ExtractSelected take any set of rows, while OpenFile uses only the
    // first selected one.
    rarfiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rarfiles_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rarfiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(rarfiles_, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { OpenFile(); }));
}

void ArchivePanel::SetDefaultDestination(const std::string& folder) {
    defaultDestination_ = folder;
    // Both the fallback and the field start from the same folder.
    rardest_->setText(FromNative(folder));
}

void ArchivePanel::ShowArchive(const std::string& archiveName, const std::string& link,
                               const std::string& description, const std::string& heading) {
    arcdesc_->setPlainText(QStringFromAnsi(description));
    heading_ = heading;
    // The archive must be loaded into extraction_ before FillRows reads its rows.
    extraction_.ShowArchive(archiveName, link);
    FillRows();
}

void ArchivePanel::FillRows() {
    // Clearing first keeps the row order equal to extraction_.Rows(), which ExtractSelected and
    // OpenFile rely on when they pass row indexes back.
    rarfiles_->clear();
    const QLocale locale = QLocale::system();
    for (const ArchiveRow& row : extraction_.Rows()) {
        // The stored DOS date and time are turned into seconds since the epoch and then into a
        // local date and time for display.
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(TimeFromDosDateTime(row.fileTime));
        auto* item = new QTreeWidgetItem(rarfiles_);
        item->setText(FileColumn, FromNative(row.file));
        item->setText(SizeColumn, FromNative(row.size));
        item->setText(PackedColumn, FromNative(row.packed));
        item->setText(DateColumn, locale.toString(stamp.date(), QLocale::ShortFormat));
        // Cuts the long-format time to its first five characters, e.g. "14:05:33" becomes "14:05".
        item->setText(TimeColumn, locale.toString(stamp.time(), QLocale::LongFormat).left(5));
        item->setText(FullColumn, FromNative(row.full));
        item->setTextAlignment(SizeColumn, Qt::AlignRight);
        item->setTextAlignment(PackedColumn, Qt::AlignRight);
    }
}

bool ArchivePanel::AcceptDestination(std::string& folder) {
    // CheckDir may rewrite `folder`, which is why it is taken by reference and the caller shows
    // the result.
    return CheckDir(folder, prompter_, language_, services_.freeSpace);
}

void ArchivePanel::BrowseDestination() {
    const QString picked =
        services_.browseFolder(QStringFromAnsi(language_.LangText(kBrowseTitle)));
    // On a cancel `picked` is empty; the check still runs, but the empty pick makes the field fall
    // back to the default folder.
    std::string folder = picked.toStdString();
    const bool accepted = AcceptDestination(folder);
    rardest_->setText(FromNative(accepted && !picked.isEmpty() ? folder : defaultDestination_));
}

void ArchivePanel::rardestExit() {
    std::string folder = rardest_->text().toStdString();
    // A rejected folder puts the default back rather than keeping the typed text.
    rardest_->setText(FromNative(AcceptDestination(folder) ? folder : defaultDestination_));
}

bool ArchivePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rardest_ && event->type() == QEvent::FocusOut) {
        rardestExit();
    }
    // The base result is returned so the focus-out still reaches the line edit.
    return QGroupBox::eventFilter(watched, event);
}

void ArchivePanel::ExtractSelected() {
    // Only one job can run at a time; a click while busy is ignored.
    if (Busy()) {
        return;
    }
    // One flag per list row in display order, so index i matches row i of extraction_.Rows().
    std::vector<bool> selected;
    for (int i = 0; i < rarfiles_->topLevelItemCount(); ++i) {
        selected.push_back(rarfiles_->topLevelItem(i)->isSelected());
    }
    // No job comes back when nothing is to be extracted or the destination is not usable; then
    // nothing starts.
    const std::optional<ExtractJob> job =
        extraction_.ExtractJobFor(selected, rardest_->text().toStdString(), heading_);
    if (job) {
        // exportRun_ is read when the job ends, not when it starts.
        Start(*job, [this](bool ok) { extraction_.Finish(ok, exportRun_); });
    }
}

void ArchivePanel::OpenFile() {
    if (Busy()) {
        return;
    }
    // Only the first selected row is opened; the loop returns after starting it.
    for (int i = 0; i < rarfiles_->topLevelItemCount(); ++i) {
        if (rarfiles_->topLevelItem(i)->isSelected()) {
            const auto row = static_cast<std::size_t>(i);
            // The temporary folder is asked for twice, when the job is made and when it ends, so
            // both calls must give the same folder.
            Start(extraction_.OpenJobFor(row, tempDir_()), [this, row](bool ok) {
                const std::string file = extraction_.FinishOpen(row, tempDir_(), ok);
                // An empty name from FinishOpen means there is nothing to open.
                if (!file.empty()) {
                    services_.open(FromNative(file));
                }
            });
            return;
        }
    }
}

void ArchivePanel::OpenDestination() {
    services_.open(rardest_->text());
}

void ArchivePanel::SelectAllFiles() {
    rarfiles_->selectAll();
    rarfiles_->setFocus();
}

void ArchivePanel::Start(const ExtractJob& job, std::function<void(bool ok)> then) {
    // The window stays shown while `shown` is alive; the end callback holds the only copy and
    // releases it.
    auto shown = std::make_shared<TextractdlgShown>(*extractdlg_);
    // The first callable runs on the worker thread and reports success; the second runs back on
    // this thread with that result.
    worker_.Start([this, job] { return extraction_.Run(job); },
                  [this, shown, then = std::move(then)](bool ok) mutable {
                      // Before anyone hears that the extraction ended.
                      extract_->setEnabled(true);
                      // Closes the extraction window before the follow-up, so its boxes appear
                      // without the window in front.
                      shown.reset();
                      then(ok);
                      // Emitted last, so listeners know the message and window are settled.
                      emit ExtractionEnded(ok);
                  });
    // Only once the job runs, so that a failed start leaves the button usable;
    // the end, queued to this thread, cannot come before.
    extract_->setEnabled(false);
}

// Boxes show on the window's thread. The extraction does not wait for them:
// a worker that waited could meet a window thread waiting for the archive
// component, which lets one operation run at a time. Queued calls keep their
// order, so the boxes of an extraction come before its closing message.
void ArchivePanel::OnUiThread(std::function<void()> call) {
    // On the window's thread the call runs at once, keeping its order with anything already shown.
    if (QThread::currentThread() == thread()) {
        call();
    } else {
        // From the worker the call is queued to this object's thread and the worker goes on
        // without waiting.
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    }
}

void ArchivePanel::ShowMessage(const std::string& text) {
    // The text is copied into the lambda because the caller's string may be gone when the queued
    // call runs.
    OnUiThread([this, text] { services_.message(QStringFromAnsi(text)); });
}

void ArchivePanel::ShowInformation(const std::string& text) {
    OnUiThread([this, text] { prompter_.ShowInformation(text); });
}

void ArchivePanel::ShowError(const std::string& text) {
    OnUiThread([this, text] { prompter_.ShowError(text); });
}

void ArchivePanel::ProgressFile(const std::string& storedName) {
    // The name is converted here, on the worker, and queued to the extraction window's thread,
    // where its widgets may be touched.
    QMetaObject::invokeMethod(
        extractdlg_, [this, name = FromNative(storedName)] { extractdlg_->SetFileName(name); },
        Qt::QueuedConnection);
}

void ArchivePanel::ProgressPercent(int percent) {
    // Queued like the file name, so progress updates arrive in the order the worker sent them.
    QMetaObject::invokeMethod(
        extractdlg_, [this, percent] { extractdlg_->SetPercent(percent); }, Qt::QueuedConnection);
}

}  // namespace qvl
