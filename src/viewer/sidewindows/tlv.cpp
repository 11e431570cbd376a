/*
 * A resizable modal viewer with a topic index on the left and read-only text on the right in a
 * splitter. Open places the window from saved geometry, Load makes a TopicBrowser for the
 * requested module and fills the index, exec blocks, and the geometry the user left is written
 * back to the caller. Choosing an index row asks the browser for that topic's lines and shows
 * them.
 */
#include "viewer/sidewindows/tlv.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>

#include "viewer/database/topicbrowser.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/sidewindows/fixedtextdelegate.h"

namespace qvl {
namespace {

constexpr QSize kInitialSize(780, 500);
constexpr QSize kMinimumSize(320, 200);

}  // namespace

Tlv::Tlv(ModuleLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      library_(library) {
    setObjectName("lv");
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumSize);
    resize(kInitialSize);
    index_ = new QListWidget;
    index_->setObjectName("index");
    // The delegate is parented to the list, so it is deleted with it.
    index_->setItemDelegate(new FixedTextDelegate(kRowHeight, index_));
    index_->setUniformItemSizes(true);
    QPalette blue = index_->palette();
    blue.setColor(QPalette::Base, Qt::blue);
    blue.setColor(QPalette::Text, Qt::white);
    index_->setPalette(blue);
    index_->setMinimumWidth(kMinimumSide);
    text_ = new QPlainTextEdit;
    text_->setObjectName("text");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setMinimumWidth(kMinimumSide);
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName("splitter");
    splitter_->setHandleWidth(3);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(index_);
    splitter_->addWidget(text_);
    splitter_->setStretchFactor(1, 1);
    // The index starts kIndexWidth wide and the text takes the rest of the 780 pixels; stretch
    // factor 1 sends any extra width on resize to the text.
    splitter_->setSizes({kIndexWidth, kInitialSize.width() - kIndexWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    connect(index_, &QListWidget::currentRowChanged, this,
            Guarded([this](int row) { ShowTopic(row); }));
}

Tlv::~Tlv() = default;

void Tlv::Open(const Request& request, WindowGeometry& placement) {
    Place(placement);
    Load(request);
    exec();
    // Read after exec returns, so the next Open gets the position and size the user left.
    placement = Placement();
}

void Tlv::Load(const Request& request) {
    text_->setFont(request.font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, request.background);
    text_->setPalette(palette);
    setWindowTitle(request.title);
    cheatlng_ = request.cheatlng;
    // Replacing browser_ drops the previous module's browser.
    browser_ = std::make_unique<TopicBrowser>(library_, request.module);
    // Signals stay blocked while the list is refilled, so clear and setCurrentRow do not run
    // ShowTopic on a half-filled index; the one explicit call at the end shows the current topic.
    const QSignalBlocker quiet(index_);
    index_->clear();
    text_->clear();
    for (const std::string& topic : browser_->Reload(cheatlng_)) {
        index_->addItem(QStringFromAnsi(TopicBrowser::Caption(topic)));
    }
    index_->setCurrentRow(0);
    text_->setFocus();
    ShowTopic(index_->currentRow());
}

void Tlv::ShowTopic(int row) {
    // The row can change before any Load has made a browser.
    if (!browser_) {
        return;
    }
    // When Select gives nothing, the previous text stays shown.
    if (const auto lines = browser_->Select(row, cheatlng_)) {
        QStringList text;
        for (const std::string& line : *lines) {
            text << QStringFromAnsi(line);
        }
        text_->setPlainText(text.join('\n'));
    }
}

void Tlv::Place(const WindowGeometry& placement) {
    // A zero or negative saved size means no stored placement: the window keeps its size and is
    // centred on the primary screen's available area, so 780 by 500 on a 1920-pixel-wide area
    // starts at x = 570.
    if (placement.width > 0 && placement.height > 0) {
        // Maximised state is cleared first so the saved normal geometry takes effect; it is set
        // again below if it was saved that way.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(placement.left, placement.top, placement.width, placement.height);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        setGeometry(centred);
    }
    if (placement.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

WindowGeometry Tlv::Placement() const {
    // A maximised window reports its normal geometry, so the next Open still knows its size when
    // not maximised.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    return {normal.left(), normal.top(), normal.width(), normal.height(), isMaximized()};
}

}  // namespace qvl
