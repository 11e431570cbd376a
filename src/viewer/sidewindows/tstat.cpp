/*
 * Drives the statistics window. Load resets it to one "Scanning..." row and starts a single-shot
 * timer; the timeout runs StartScan, which counts the module's entries on an ArchiveWorker and
 * passes the result to ShowRows on completion. A shared atomic flag links the window to the
 * running scan: StopScan raises it and then destroys the worker, and a scan that sees the flag
 * reports failure, so its rows are never shown. Load, done and the destructor each stop any scan
 * first, so no scan outlives the window or the module it was started for.
 */
#include "viewer/sidewindows/tstat.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "viewer/archive/archiveworker.h"
#include "viewer/database/language.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

constexpr int kCaption = 1130;
constexpr int kFirstColumn = 1131;
constexpr int kColumns = 10;
// Ten widths summing to 625, applied to the tree's columns by index.
constexpr int kColumnWidths[kColumns] = {154, 55, 53, 53, 50, 50, 50, 60, 50, 50};
constexpr int kFontPixels = 9;
constexpr int kStateImageSize = 12;

}  // namespace

Tstat::Tstat(ModuleLibrary& library, const Language& language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      library_(library),
      language_(language) {
    setObjectName("stat");
    setFixedSize(kWidth, kHeight);
    stats_ = new QTreeWidget;
    stats_->setObjectName("stats");
    stats_->setColumnCount(kColumns);
    stats_->setRootIsDecorated(false);
    stats_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stats_->header()->setSectionsClickable(false);
    stats_->header()->setStretchLastSection(false);
    for (int i = 0; i < kColumns; ++i) {
        stats_->setColumnWidth(i, kColumnWidths[i]);
    }
    QFont small = stats_->font();
    small.setPixelSize(kFontPixels);
    stats_->setFont(small);
    stats_->setIconSize(QSize(kStateImageSize, kStateImageSize));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stats_);
    timer_.setObjectName("Timer1");
    timer_.setInterval(kScanDelayMs);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, Guarded([this] { StartScan(); }));
}

Tstat::~Tstat() {
    StopScan();
}

void Tstat::Open(const std::string& systemModule, const std::string& shortName) {
    Load(systemModule, shortName);
    exec();
}

void Tstat::Load(const std::string& systemModule, const std::string& shortName) {
    // Stopping first keeps a scan of the previous module from running on; its raised flag makes it
    // end without showing rows.
    StopScan();
    systemModule_ = systemModule;
    setWindowTitle(QStringFromAnsi(language_.LangText(kCaption) + " [" + shortName + "]"));
    QStringList captions;
    for (int i = 0; i < kColumns; ++i) {
        captions << QStringFromAnsi(language_.LangText(kFirstColumn + i));
    }
    stats_->setHeaderLabels(captions);
    stats_->clear();
    // A single placeholder row in the first column, which ShowRows clears.
    new QTreeWidgetItem(stats_, {QString::fromLatin1(kScanningText)});
    // The window paints its "Scanning..." row before the scan begins.
    timer_.start();
}

bool Tstat::Scanning() const {
    // True from Load until the worker finishes: first while the timer waits, then while the worker
    // is busy.
    return timer_.isActive() || (worker_ && worker_->Busy());
}

void Tstat::StartScan() {
    timer_.stop();
    // The directory lookup may end the program (a module without its entry
    // list) and must run here; the counting reads only its own file.
    const EntryListSource source = FindEntryList(library_, systemModule_);
    // The statistics and the stop flag are held by shared pointers, so both the job and the
    // completion can reach them whichever of the two ends last.
    auto statistics = std::make_shared<ModuleStatistics>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // stop_ keeps its own handle, so StopScan can raise the same flag the job polls.
    stop_ = stop;
    worker_ = std::make_unique<ArchiveWorker>(
        [](const std::string& what) { ShowErrorBox(QString::fromStdString(what)); });
    worker_->Start(
        [source, places = library_.Places(), statistics, stop] {
            *statistics = CountModuleEntries(source, places, [&stop] { return stop->load(); });
            // The job reports failure whenever it was stopped, even if counting had finished, so
            // the completion shows nothing.
            return !stop->load();
        },
        [this, statistics](bool ok) {
            if (ok) {
                ShowRows(*statistics);
            }
        });
}

void Tstat::ShowRows(const ModuleStatistics& statistics) {
    stats_->clear();
    // Rows without a state picture keep its room, so that captions line up.
    QPixmap none(stats_->iconSize());
    none.fill(Qt::transparent);
    const QIcon stateImages[] = {style()->standardIcon(QStyle::SP_MessageBoxCritical),
                                 style()->standardIcon(QStyle::SP_DriveCDIcon), QIcon(none)};
    for (const StatisticsRow& row : StatisticsRows(statistics, language_.LangText(kPresentTotal),
                                                   language_.LangText(kAllTotal))) {
        auto* item = new QTreeWidgetItem(stats_);
        item->setText(0, QStringFromAnsi(row.caption));
        // A placeText of zero has no language text and shows a dash.
        item->setText(1, row.placeText ? QStringFromAnsi(language_.LangText(row.placeText))
                                       : QStringLiteral("-"));
        // Counts fill the columns from 2 onward, after the caption and the place.
        for (std::size_t i = 0; i < row.counts.values.size(); ++i) {
            item->setText(static_cast<int>(i) + 2, QString::number(row.counts.values[i]));
        }
        // A state of 0 or 1 picks one of the two standard icons, and a negative state picks the
        // blank one at index 2. The raw value is also kept in the item's data.
        item->setIcon(0, stateImages[row.stateImage >= 0 ? row.stateImage : 2]);
        item->setData(0, Qt::UserRole, row.stateImage);
    }
}

void Tstat::StopScan() {
    timer_.stop();
    if (stop_) {
        stop_->store(true);
    }
    worker_.reset();  // waits for the stopped scan
}

// Every way of closing the dialog passes through here, so the scan stops when the window closes
// and not only when it is destroyed.
void Tstat::done(int result) {
    StopScan();
    QDialog::done(result);
}

}  // namespace qvl
