/*
 * Builds the right-hand side of the main window: a tab bar over a stacked widget. Its pages, in
 * order, are the entry list, the text view, the archive panel passed in, the HTML description, the
 * link, the credits box and an empty page. ShowEntries fills the list and adds tabs; ShowPanel
 * then picks the tab and the page by the panel code. Both block the tab bar's signals, so their
 * own tab changes never come back out as TabSelected. The text view keeps both fonts and colours
 * from SetTextLook and switches between them through UseFont.
 */
#include "viewer/mainwindow/entrypanels.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "viewer/language/applylanguage.h"
#include "viewer/mainwindow/creditsbox.h"
#include "viewer/mainwindow/entryicons.h"

namespace qvl {
namespace {

constexpr int kIndexTabImage = 7;
constexpr int kTypeColumnWidth = 110;
constexpr int kHtmlDescriptionLines = 6;

// Returns the same widget, so it can be built inline inside addWidget; a tag of 0 sets no tag
// property.
QWidget* Tagged(QWidget* widget, const char* name, int tag) {
    widget->setObjectName(name);
    if (tag != 0) {
        widget->setProperty(kTagProperty, tag);
    }
    return widget;
}

QPlainTextEdit* ReadOnlyMemo(const char* name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    return memo;
}

// The composite picture of a row: state mark, then type picture.
QIcon RowIcon(const EntryRow& row) {
    // 32 by 16 pixels holds two 16-pixel icons side by side, matching the list's icon size set in
    // MakeEntryList.
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A state or type out of range gives a null icon, which leaves that half transparent.
    StateIcon(row.stateImage).paint(&painter, 0, 0, 16, 16);
    TypeIcon(row.typeImage).paint(&painter, 16, 0, 16, 16);
    return QIcon(pixmap);
}

}  // namespace

EntryPanels::EntryPanels(QWidget* archivePanel, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar), stack_(new QStackedWidget), none_(new QWidget) {
    tabs_->setObjectName("tabs");
    tabs_->setExpanding(false);
    tabs_->addTab(TypeIcon(kIndexTabImage), "Index");
    text_ = ReadOnlyMemo("text");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    credits_ = new CreditsBox;
    // The order of adding fixes the page numbers that ShowPanel uses: 0 list, 1 text, 2 archive, 3
    // HTML, 4 link, 5 credits. The empty page is chosen by pointer instead.
    stack_->addWidget(MakeEntryList());
    stack_->addWidget(text_);
    stack_->addWidget(archivePanel);
    stack_->addWidget(MakeHtmlPanel());
    stack_->addWidget(MakeLinkPanel());
    stack_->addWidget(credits_);
    stack_->addWidget(none_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(stack_, 1);
    // The bar's index goes out unchanged as TabSelected's argument, where 0 is the Index tab.
    connect(tabs_, &QTabBar::currentChanged, this, &EntryPanels::TabSelected);
}

QWidget* EntryPanels::MakeEntryList() {
    subindex_ = new QTreeWidget;
    subindex_->setObjectName("subindex");
    subindex_->setRootIsDecorated(false);
    subindex_->setSelectionBehavior(QAbstractItemView::SelectRows);
    subindex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subindex_->setIconSize(QSize(32, 16));
    subindex_->setColumnCount(6);
    subindex_->setHeaderLabels({"Type", "Description", "Module", "Index", "Lng", "Tab"});
    subindex_->setProperty(kColumnTagsProperty, QVariantList{1093, 1094, 1095});
    subindex_->setColumnWidth(TypeColumn, kTypeColumnWidth);
    subindex_->setColumnWidth(ModuleColumn, 80);
    subindex_->header()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    subindex_->header()->setStretchLastSection(false);
    // These columns hold the row's link, language and tab number as text but are never shown.
    for (int column : {IndexColumn, LngColumn, TabColumn}) {
        subindex_->setColumnHidden(column, true);
    }
    connect(subindex_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The row number is the item's place among the top-level items, which follows the order of
        // entries.rows in ShowEntries.
        emit RowActivated(subindex_->indexOfTopLevelItem(item));
    });
    auto* panel = new QWidget;
    panel->setObjectName("subpanel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(subindex_);
    return panel;
}

QWidget* EntryPanels::MakeHtmlPanel() {
    auto* box = new QGroupBox;
    Tagged(box, "htmlg", 1110);
    chtdesc_ = ReadOnlyMemo("chtdesc");
    auto* open = new QPushButton;
    Tagged(open, "openhtml", 1113);
    connect(open, &QPushButton::clicked, this, &EntryPanels::OpenHtmlClicked);
    auto* note = new QLabel;
    Tagged(note, "htmlnote", 1111);
    note->setWordWrap(true);
    // A description of a few lines, the button right under it, free space
    // below: a description as tall as the panel left the button far from it.
    chtdesc_->setMaximumHeight(chtdesc_->fontMetrics().lineSpacing() * kHtmlDescriptionLines +
                               2 * chtdesc_->frameWidth() +
                               static_cast<int>(2 * chtdesc_->document()->documentMargin()));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(note);
    layout->addWidget(Tagged(new QLabel, "htmldesclabel", 1112));
    layout->addWidget(chtdesc_);
    // Left alignment keeps the button at its natural width instead of stretching it across the
    // box.
    layout->addWidget(open, 0, Qt::AlignLeft);
    // The stretch takes all the spare height below the button.
    layout->addStretch(1);
    return box;
}

QWidget* EntryPanels::MakeLinkPanel() {
    auto* box = new QGroupBox;
    Tagged(box, "linkg", 1186);
    urlloc_ = new QLineEdit;
    urlloc_->setObjectName("urlloc");
    urlloc_->setReadOnly(true);
    auto* open = new QPushButton;
    Tagged(open, "openlink", 1187);
    connect(open, &QPushButton::clicked, this, &EntryPanels::OpenLinkClicked);
    auto* layout = new QVBoxLayout(box);
    // Same layout as the HTML panel: note, field, button on the left, then free space.
    layout->addWidget(Tagged(new QLabel, "linknote", 1185));
    layout->addWidget(urlloc_);
    layout->addWidget(open, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return box;
}

void EntryPanels::SetTextLook(const QFont& fixed, const QColor& fixedColour,
                              const QFont& proportional, const QColor& proportionalColour,
                              const QColor& background) {
    fixedFont_ = fixed;
    fixedColour_ = fixedColour;
    proportionalFont_ = proportional;
    proportionalColour_ = proportionalColour;
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, background);
    text_->setPalette(palette);
    // Applying the current font choice again makes a changed font or colour show at once on the
    // text already displayed.
    UseFont(textFont_);
}

void EntryPanels::UseFont(TextFont font) {
    textFont_ = font;
    // Any value other than Proportional uses the fixed font and the fixed colour.
    const bool proportional = font == TextFont::Proportional;
    text_->setFont(proportional ? proportionalFont_ : fixedFont_);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Text, proportional ? proportionalColour_ : fixedColour_);
    text_->setPalette(palette);
}

void EntryPanels::ShowEntries(const GameEntries& entries) {
    // Blocks tab signals until the function returns, so removing and adding tabs never reaches
    // TabSelected.
    const QSignalBlocker blockTabs(tabs_);
    subindex_->clear();
    // Removes every tab but the first one, Index, which is never removed.
    while (tabs_->count() > 1) {
        tabs_->removeTab(tabs_->count() - 1);
    }
    for (const EntryRow& row : entries.rows) {
        auto* item = new QTreeWidgetItem(subindex_);
        item->setText(TypeColumn, QStringFromAnsi(row.caption));
        item->setText(DescriptionColumn, QStringFromAnsi(row.description));
        item->setText(ModuleColumn, QStringFromAnsi(row.module));
        item->setTextAlignment(ModuleColumn, Qt::AlignCenter);
        item->setText(IndexColumn, QStringFromAnsi(row.link));
        item->setText(LngColumn, QStringFromAnsi(row.language));
        item->setText(TabColumn, QString::number(row.tab));
        item->setIcon(TypeColumn, RowIcon(row));
        // Only rows with a tab number of 1 or more get a tab, in row order; every row is listed
        // either way.
        if (row.tab >= 1) {
            tabs_->addTab(TypeIcon(row.typeImage), QStringFromAnsi(row.caption));
        }
    }
    // Captions such as "Spielstände" are wider than the design's column.
    subindex_->resizeColumnToContents(TypeColumn);
    // Never narrower than 110 pixels, since fitting to the contents alone would shrink the column
    // for short captions.
    subindex_->setColumnWidth(TypeColumn,
                              std::max(kTypeColumnWidth, subindex_->columnWidth(TypeColumn)));
    // Index is selected without a signal; the page shown is left for ShowPanel to choose.
    tabs_->setCurrentIndex(0);
}

void EntryPanels::ShowPanel(const EntryPanel& panel) {
    {
        // The blocker is scoped to the tab change alone, so moving to the panel's tab never comes
        // back as TabSelected.
        const QSignalBlocker blockTabs(tabs_);
        tabs_->setCurrentIndex(panel.tab);
    }
    // Leaving the credits page stops the scrolling; coming back restarts it through Start, from
    // below the box.
    if (panel.code != PanelCode::Credits) {
        credits_->Stop();
    }
    switch (panel.code) {
        case PanelCode::Index:
            stack_->setCurrentIndex(0);
            break;
        case PanelCode::Text:
            ShowText(panel);
            break;
        case PanelCode::Archive:
            stack_->setCurrentIndex(2);
            break;
        case PanelCode::Html:
            chtdesc_->setPlainText(QStringFromAnsi(panel.content));
            stack_->setCurrentIndex(3);
            break;
        case PanelCode::Link:
            urlloc_->setText(QStringFromAnsi(panel.content));
            stack_->setCurrentIndex(4);
            break;
        case PanelCode::Credits:
            stack_->setCurrentIndex(5);
            // Drops the content's last character when there is one. Empty content chops nothing,
            // since chopped needs a count no larger than the string's length.
            credits_->Start(QStringFromAnsi(panel.content).chopped(panel.content.empty() ? 0 : 1),
                            panel.lines);
            break;
        case PanelCode::None:
            // The empty page is picked by pointer, not by number.
            stack_->setCurrentWidget(none_);
            break;
    }
}

void EntryPanels::ShowText(const EntryPanel& panel) {
    // Without reload only the page switches, so the text, its scroll position and the font from
    // before are all kept.
    if (panel.reload) {
        // Keep leaves the current font in place; any other value switches the font before the new
        // text is set.
        if (panel.font != TextFont::Keep) {
            UseFont(panel.font);
        }
        text_->setPlainText(QStringFromAnsi(panel.content));
        // Puts the cursor at the start, so a new text opens at its first line.
        QTextCursor start = text_->textCursor();
        start.movePosition(QTextCursor::Start);
        text_->setTextCursor(start);
    }
    stack_->setCurrentIndex(1);
}

QString EntryPanels::Url() const {
    return urlloc_->text();
}

}  // namespace qvl
