/*
 * Builds the patches window: a fixed-size dialog with a caption-only header, a list of patch lines
 * and a one-panel status bar. Load fills every text from the language tables and from the patch
 * list read for the chosen language, and stores each line's file field on its item. A double click
 * hands that field to the download callback given to Load or Open. The callback starts empty, so a
 * double click does nothing until Load has run.
 */
#include "viewer/sidewindows/tpat.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "viewer/database/language.h"
#include "viewer/database/patchlist.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/sidewindows/patchdelegate.h"

namespace qvl {
namespace {

constexpr int kCaption = 1124;
// Column captions are consecutive language numbers starting here, one for each width below, so the
// four columns use this number through three more.
constexpr int kFirstColumn = 1125;  // Name, File, Size, Date
// The widths add up to 680, the dialog's kWidth, so the four columns exactly fill the window.
constexpr int kColumnWidths[] = {450, 100, 50, 80};
constexpr int kStatus = 1129;
constexpr int kStatusPanelWidth = 100;

}  // namespace

Tpat::Tpat(ModuleLibrary& library, const Language& language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      library_(library),
      language_(language) {
    setObjectName("pat");
    setFixedSize(kWidth, kHeight);
    // The header stands alone above the list and is not attached to it. Its model has zero rows
    // and one column per width, so it only shows captions; clicking and resizing are off.
    header_ = new QHeaderView(Qt::Horizontal);
    header_->setObjectName("HeaderControl1");
    header_->setModel(new QStandardItemModel(0, std::size(kColumnWidths), header_));
    header_->setSectionsClickable(false);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    header_->setStretchLastSection(false);
    header_->setFixedHeight(kHeaderHeight);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < static_cast<int>(std::size(kColumnWidths)); ++i) {
        header_->resizeSection(i, kColumnWidths[i]);
    }
    plist_ = new QListWidget;
    plist_->setObjectName("plist");
    plist_->setItemDelegate(new PatchDelegate(plist_));
    plist_->setUniformItemSizes(true);
    // The list stays black on white whatever palette the application uses.
    QPalette white = plist_->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    plist_->setPalette(white);
    auto* bar = new QStatusBar;
    bar->setObjectName("status");
    bar->setSizeGripEnabled(false);
    status_ = new QLabel;
    status_->setObjectName("statusPanel");
    status_->setMinimumWidth(kStatusPanelWidth);
    bar->addWidget(status_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(plist_, 1);
    layout->addWidget(bar);
    connect(plist_, &QListWidget::itemDoubleClicked, this, Guarded([this] { DownloadSelected(); }));
}

void Tpat::Open(CheatLanguage cheatlng, Download download) {
    Load(cheatlng, std::move(download));
    exec();
}

void Tpat::Load(CheatLanguage cheatlng, Download download) {
    download_ = std::move(download);
    setWindowTitle(QStringFromAnsi(language_.LangText(kCaption)));
    auto* model = header_->model();
    for (int i = 0; i < model->columnCount(); ++i) {
        model->setHeaderData(i, Qt::Horizontal,
                             QStringFromAnsi(language_.LangText(kFirstColumn + i)));
    }
    // Clearing first lets Load run again on the same window without doubling the rows.
    plist_->clear();
    const PatchList list = ReadPatchList(library_, cheatlng);
    status_->setText(QStringFromAnsi(language_.LangFormat(kStatus, list.status)));
    for (const std::string& line : list.lines) {
        auto* item = new QListWidgetItem(QStringFromAnsi(line), plist_);
        // The address wants the file field's bytes as the module holds them.
        const std::string_view file = SplitPatchLine(line).file;
        item->setData(Qt::UserRole, QByteArray(file.data(), static_cast<qsizetype>(file.size())));
    }
}

void Tpat::DownloadSelected() {
    const QListWidgetItem* item = plist_->currentItem();
    // Nothing happens without a selected current item, or before Load has supplied a callback.
    if (item == nullptr || !item->isSelected() || !download_) {
        return;
    }
    // Hands back the bytes Load stored, unconverted, as the callback's file argument.
    download_(item->data(Qt::UserRole).toByteArray().toStdString());
}

}  // namespace qvl
