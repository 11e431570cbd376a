/*
 * Builds the modal update dialog from three groups (download folder and servers, components with
 * their total size, and job and progress with an abort button) and drives it through two
 * background runs on worker_. Check fetches the catalogue into a temporary folder, and
 * CatalogueArrived fills lists_ and shows the dialog. StartDownload then runs a DownloadRun for
 * the checked server and components, and DownloadEnded may hand the folder to services_.install.
 * lists_ holds the check state: ShowLists rebuilds both trees from it, and ListChanged copies the
 * user's check marks back. Progress from the worker thread reaches the widgets only through
 * OnThreadOf, and closing while the worker is busy only asks the transfer to stop.
 */
#include "viewer/updatewindows/tupgrade.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "common/codepage.h"
#include "common/paths.h"
#include "viewer/archive/onthreadof.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/updates/cataloguecheck.h"
#include "viewer/updates/updateserver.h"
#include "viewer/updates/upgradetexts.h"

namespace qvl {
namespace {

constexpr QSize kClientSize(602, 563);
constexpr int kBrowseTitle = 1213;
// Appended to services_.tempDir(), which ends in "/", so the catalogue lands in a subfolder of the
// temporary directory.
constexpr const char* kTemporaryFolder = "QVL_RAR.TMP/";

QString Ansi(const std::string& text) {
    return QStringFromAnsi(text);
}

// Column widths by column; 0 leaves the width as it comes.
QTreeWidget* CheckList(const char* name, const QVariantList& tags, const QList<int>& widths,
                       QWidget* parent) {
    // The column count comes from tags, one tag per column; widths may hold 0 to keep a column's
    // default width, as the servers list does for its third column.
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setColumnCount(static_cast<int>(tags.size()));
    list->setProperty(kColumnTagsProperty, tags);
    for (int column = 0; column < widths.size(); ++column) {
        if (widths[column] > 0) {
            list->setColumnWidth(column, widths[column]);
        }
    }
    return list;
}

QLabel* TaggedLabel(const char* name, int tag, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty(kTagProperty, tag);
    return label;
}

QPushButton* TaggedButton(const char* name, int tag, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty(kTagProperty, tag);
    return button;
}

// The row can be checked but not edited, and only column 0 carries a check box; toggling it makes
// the tree emit itemChanged.
QTreeWidgetItem* CheckRow(const QStringList& texts, bool checked) {
    auto* item = new QTreeWidgetItem(texts);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

// The worker's error callback converts its UTF-8 message to ANSI before handing it to the
// prompter. The components group gets stretch 1, so extra height goes to the component list.
// ApplyLanguageTo runs last, once every tagged widget exists.
Tupgrade::Tupgrade(const Language& language, UpdatePrompter& prompter, Services services,
                   QWidget* parent)
    : QDialog(parent),
      language_(language),
      prompter_(prompter),
      services_(std::move(services)),
      worker_([this](const std::string& what) { prompter_.ShowError(AnsiFromUtf8(what)); }) {
    setObjectName("upgrade");
    setProperty(kTagProperty, 1188);
    setModal(true);
    resize(kClientSize);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSettingsGroup());
    layout->addWidget(BuildComponentsGroup(), 1);
    layout->addWidget(BuildStatusGroup());
    ApplyLanguageTo(this, language_, false);
}

Tupgrade::~Tupgrade() {
    // The field loses its focus as it goes, after this object has.
    downldir_->disconnect(this);
    // worker_ is the last member and so is destroyed first. Aborting here lets it stop waiting on
    // a running transfer before the other members go.
    if (worker_.Busy() && transfer_) {
        transfer_->Abort();
    }
}

QGroupBox* Tupgrade::BuildSettingsGroup() {
    settingsGroup_ = new QGroupBox(this);
    settingsGroup_->setObjectName("GroupBox2");
    settingsGroup_->setProperty(kTagProperty, 1189);
    auto* layout = new QVBoxLayout(settingsGroup_);
    layout->addWidget(TaggedLabel("Label2", 1190, settingsGroup_));
    auto* folderRow = new QHBoxLayout;
    downldir_ = new QLineEdit(settingsGroup_);
    downldir_->setObjectName("downldir");
    auto* browse = new QToolButton(settingsGroup_);
    browse->setObjectName("SpeedButton3");
    browse->setText("...");
    sdownload_ = TaggedButton("sdownload", 1191, settingsGroup_);
    folderRow->addWidget(downldir_, 1);
    folderRow->addWidget(browse);
    folderRow->addWidget(sdownload_);
    layout->addLayout(folderRow);
    layout->addWidget(TaggedLabel("Label1", 1192, settingsGroup_));
    servers_ = CheckList("servers", {1193, 1194, 1195, 1196, 1197}, {230, 100, 0, 100, 80},
                         settingsGroup_);
    layout->addWidget(servers_);
    connect(downldir_, &QLineEdit::editingFinished, this, Guarded([this] { FolderEdited(); }));
    connect(browse, &QToolButton::clicked, this, Guarded([this] { BrowseForFolder(); }));
    connect(sdownload_, &QPushButton::clicked, this, Guarded([this] { StartDownload(); }));
    // Both lists report every check mark change to ListChanged.
    connect(servers_, &QTreeWidget::itemChanged, this, Guarded([this] { ListChanged(); }));
    return settingsGroup_;
}

QGroupBox* Tupgrade::BuildComponentsGroup() {
    componentsGroup_ = new QGroupBox(this);
    componentsGroup_->setObjectName("GroupBox3");
    componentsGroup_->setProperty(kTagProperty, 1198);
    auto* layout = new QVBoxLayout(componentsGroup_);
    modules_ = CheckList("modules", {1199, 1200, 1201, 1202}, {300, 0, 100, 60}, componentsGroup_);
    layout->addWidget(modules_, 1);
    auto* row = new QHBoxLayout;
    QPushButton* all = TaggedButton("Button5", 1220, componentsGroup_);
    QPushButton* none = TaggedButton("Button6", 1221, componentsGroup_);
    sizeLabel_ = TaggedLabel("Label3", 0, componentsGroup_);
    sizeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(all);
    row->addWidget(none);
    row->addWidget(sizeLabel_, 1);
    layout->addLayout(row);
    connect(all, &QPushButton::clicked, this, Guarded([this] { SelectAll(true); }));
    connect(none, &QPushButton::clicked, this, Guarded([this] { SelectAll(false); }));
    connect(modules_, &QTreeWidget::itemChanged, this, Guarded([this] { ListChanged(); }));
    return componentsGroup_;
}

QGroupBox* Tupgrade::BuildStatusGroup() {
    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setProperty(kTagProperty, 1206);
    auto* layout = new QGridLayout(group);
    job_ = TaggedLabel("job", 0, group);
    plabel_ = TaggedLabel("plabel", 0, group);
    plabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress_ = new QProgressBar(group);
    progress_->setObjectName("progress");
    progress_->setFixedHeight(8);
    progress_->setTextVisible(false);
    QPushButton* abort = TaggedButton("Button2", 1207, group);
    layout->addWidget(job_, 0, 0);
    layout->addWidget(plabel_, 0, 1);
    layout->addWidget(progress_, 1, 0, 1, 2);
    layout->addWidget(abort, 0, 2, 2, 1);
    connect(abort, &QPushButton::clicked, this, Guarded([this] { Abort(); }));
    return group;
}

// Clearing and showing the empty lists first means a previous catalogue is never shown while the
// new one loads. Settings are read afresh on each check.
void Tupgrade::Check(bool silent) {
    silent_ = silent;
    lists_.Clear();
    ShowLists();
    settings_ = services_.settings();
    const std::string folder = services_.tempDir() + kTemporaryFolder;
    const std::string localFile = folder + kCatalogueName;
    const net::TransferRequest request =
        CatalogueRequest(settings_.addresses.updateServer, localFile, TransferProxy(settings_));
    std::error_code ignored;
    // Errors are ignored, so an existing folder is fine. Removing the old catalogue means a file
    // left by an earlier check cannot be read as this fetch's result.
    std::filesystem::create_directory(folder, ignored);
    std::filesystem::remove(localFile, ignored);
    // Each run gets a new transfer object. The fetch result lands in fetched_, and the completion
    // ignores the task's result and always goes on to CatalogueArrived.
    transfer_ = services_.newTransfer();
    worker_.Start(
        [this, request] {
            fetched_ = transfer_->Fetch(
                request, [this](const net::TransferProgress& p) { ShowProgress(p); });
            return true;
        },
        [this, localFile](bool) { CatalogueArrived(localFile); });
}

void Tupgrade::CatalogueArrived(const std::string& localFile) {
    ShowJob(fetched_.job);
    // An empty progress resets the label. Its bytesSoFar of 0 leaves the bar's range and value as
    // they were.
    ShowProgress({});
    const CatalogueReader reader({services_.programDir, StoredSystemUpdates(registry_)});
    const Catalogue catalogue =
        CheckCatalogue(fetched_, localFile, reader, silent_, prompter_, language_);
    // The catalogue check can end the run without showing the dialog; Finished is emitted all the
    // same, so the caller always hears the end.
    if (catalogue.quit) {
        silent_ = false;
        emit Finished();
        return;
    }
    lists_.Fill(catalogue);
    ShowLists();
    FormShow();
    show();
}

// Re-enables the groups that StartDownload disables, clears any close request left by an earlier
// Abort, and shows the folder from the current settings.
void Tupgrade::FormShow() {
    settingsGroup_->setEnabled(true);
    componentsGroup_->setEnabled(true);
    closeAfterRun_ = false;
    folder_ = settings_.downldir;
    downldir_->setText(QFile::decodeName(folder_.c_str()));
}

void Tupgrade::ShowLists() {
    // Blocking both trees keeps clear, addTopLevelItem and the check states set here from emitting
    // itemChanged. Otherwise ListChanged would call ShowLists again in an endless loop.
    const QSignalBlocker blockServers(servers_);
    const QSignalBlocker blockModules(modules_);
    const UpgradeSelection selection = lists_.UpdateSelection();
    servers_->clear();
    for (const ServerRow& row : lists_.Servers()) {
        const CatalogueServer& s = row.server;
        servers_->addTopLevelItem(
            CheckRow({Ansi(s.name), Ansi(s.location), Ansi(s.type), Ansi(s.limit), Ansi(s.resume)},
                     row.checked));
    }
    modules_->clear();
    for (const ComponentRow& row : lists_.Components()) {
        const CatalogueComponent& c = row.component;
        QTreeWidgetItem* item =
            CheckRow({Ansi(row.caption), Ansi(c.system), Ansi(c.file), Ansi(FormatSizeKB(c.size))},
                     row.checked);
        // The size column is right-aligned so the sizes line up by their digits.
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        modules_->addTopLevelItem(item);
    }
    // The download button and the size label both follow the selection computed from lists_ before
    // the rows were rebuilt.
    sdownload_->setEnabled(selection.canDownload);
    sizeLabel_->setText(Ansi(SelectionSizeText(language_, selection.size)));
}

// A check mark changed: the rows take it, then the selection rule applies.
void Tupgrade::ListChanged() {
    // Row i of each tree is lists_ entry i, because ShowLists adds the rows in list order. The
    // copy depends on that order and on both sizes matching.
    for (int i = 0; i < servers_->topLevelItemCount(); ++i) {
        lists_.Servers()[static_cast<std::size_t>(i)].checked =
            servers_->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    for (int i = 0; i < modules_->topLevelItemCount(); ++i) {
        lists_.Components()[static_cast<std::size_t>(i)].checked =
            modules_->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    ShowLists();
}

void Tupgrade::SelectAll(bool checked) {
    lists_.CheckAllComponents(checked);
    ShowLists();
}

void Tupgrade::StartDownload() {
    const UpgradeSelection selection = lists_.UpdateSelection();
    // This guards against a second start while a run is in progress, or when the selection cannot
    // be downloaded.
    if (!selection.canDownload || worker_.Busy()) {
        return;
    }
    // Disabling the groups keeps the folder and the check marks fixed for the length of the run.
    settingsGroup_->setEnabled(false);
    componentsGroup_->setEnabled(false);
    sdownload_->setEnabled(false);
    const CatalogueServer server =
        lists_.Servers()[static_cast<std::size_t>(selection.server)].server;
    // The rows and settings are copied into the worker's lambda, so the worker thread never reads
    // lists_, which ShowRow changes on the GUI thread.
    const std::vector<ComponentRow> rows = lists_.Components();
    const DownloadSettings settings{WithTrailingSlash(folder_), settings_.resume,
                                    TransferProxy(settings_)};
    transfer_ = services_.newTransfer();
    DownloadFeedback& feedback = *this;
    // run_ holds references to *transfer_ and to this dialog as its feedback, so both must outlive
    // it; run_ is reset only in done.
    run_ = std::make_unique<DownloadRun>(*transfer_, feedback);
    worker_.Start(
        [this, server, rows, settings] {
            outcome_ = run_->Run(server, rows, settings);
            return true;
        },
        [this](bool ok) {
            if (ok) {
                DownloadEnded();
            } else {
                // A false result from the worker closes the dialog as rejected, with no install.
                done(Rejected);
            }
        });
}

void Tupgrade::DownloadEnded() {
    bool install = false;
    // FinishDownload does the prompting, and its callback only records that an install was chosen.
    const bool closes =
        FinishDownload(outcome_, prompter_, language_, [&install] { install = true; });
    // The dialog closes if FinishDownload asks for it or if Abort did earlier. It is accepted only
    // when an install follows, and the install starts after the dialog has closed.
    if (closes || closeAfterRun_) {
        done(install ? Accepted : Rejected);
    }
    if (install) {
        services_.install(WithTrailingSlash(folder_));
    }
}

void Tupgrade::Abort() {
    // With nothing running, aborting just closes the dialog.
    if (!worker_.Busy()) {
        done(Rejected);
        return;
    }
    // While busy, this only asks the work to stop. During a download, the completion then reaches
    // DownloadEnded, which closes because closeAfterRun_ is set. Before any download, run_ is
    // empty and the catalogue transfer is stopped directly.
    closeAfterRun_ = true;
    if (run_) {
        run_->Abort();
    } else {
        transfer_->Abort();
    }
}

// Escape and the window's close button come here, so they stop a running transfer instead of
// closing the dialog under it.
void Tupgrade::reject() {
    Abort();
}

void Tupgrade::done(int result) {
    // A close asked for while the worker is busy turns into an abort; the dialog closes only once
    // the worker is idle.
    if (worker_.Busy()) {
        Abort();
        return;
    }
    // The run is dropped before the dialog closes. silent_ is reset and Finished is emitted on
    // every close.
    run_.reset();
    QDialog::done(result);
    silent_ = false;
    emit Finished();
}

void Tupgrade::FolderEdited() {
    // The text is encoded to a local file name. If the folder is refused, the field goes back to
    // the last accepted folder.
    if (!TakeFolder(QFile::encodeName(downldir_->text()).toStdString())) {
        downldir_->setText(QFile::decodeName(folder_.c_str()));
    }
}

void Tupgrade::BrowseForFolder() {
    const std::string picked = services_.browseFolder(language_.LangText(kBrowseTitle));
    // An empty result means the picker was cancelled, and the field is restored as it is for a
    // refused folder.
    if (picked.empty() || !TakeFolder(picked)) {
        downldir_->setText(QFile::decodeName(folder_.c_str()));
    }
}

bool Tupgrade::TakeFolder(std::string folder) {
    // CheckDir does its own prompting, including the free space check. folder_ changes only when
    // it passes.
    if (!CheckDir(folder, prompter_, language_, services_.freeSpace)) {
        return false;
    }
    folder_ = folder;
    downldir_->setText(QFile::decodeName(folder_.c_str()));
    return true;
}

// Feedback calls come from the worker thread. OnThreadOf runs the update on the dialog's thread,
// and the text is captured by value.
void Tupgrade::ShowJob(const std::string& text) {
    OnThreadOf(*this, [this, text] { job_->setText(Ansi(text)); });
}

void Tupgrade::ShowProgress(const net::TransferProgress& progress) {
    OnThreadOf(*this, [this, progress] {
        plabel_->setText(Ansi(ProgressText(progress)));
        // Both values must be positive, which rules out division by zero. Example: a total of
        // 3,221,225,472 bytes with 1,610,612,736 received gives 500. std::min caps the value at
        // 1000 should bytesSoFar pass the total.
        if (progress.bytesSoFar > 0 && progress.total > 0) {
            // Per mille: sizes past 2 GiB do not fit the bar's range.
            progress_->setRange(0, 1000);
            progress_->setValue(static_cast<int>(
                std::min<std::int64_t>(1000, progress.bytesSoFar * 1000 / progress.total)));
        }
    });
}

// index must be a valid component index. The row takes its new caption, loses its check mark, and
// both lists are rebuilt.
void Tupgrade::ShowRow(std::size_t index, const std::string& caption) {
    OnThreadOf(*this, [this, index, caption] {
        ComponentRow& row = lists_.Components()[index];
        row.caption = caption;
        row.checked = false;
        ShowLists();
    });
}

}  // namespace qvl
