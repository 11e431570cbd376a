/*
 * Lays out a fixed-size frameless about box by absolute pixel positions: a painted logo in a
 * sunken frame, centred text lines, an OK button and a bottom line whose address part is a
 * separate clickable label. As a splash the box is shortened and a single-shot timer or a
 * background click ends it, growing it back; otherwise OK or a background click accepts it.
 * SetLines fills the engine and issue lines, and SetAddressOpener decides what a click on the
 * address does.
 */
#include "viewer/sidewindows/tabout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

constexpr int kLogoWidth = 379;
constexpr int kLogoHeight = 357;
constexpr int kIconSize = 160;
constexpr int kIconTop = 68;
constexpr int kLineHeight = 18;
constexpr int kBottomLineTop = 526;

// Draws the logo at run time: a vertical gradient, the window icon centred across the width, and
// the product name centred in the area from 170 pixels down; with width 379 and icon 160 the icon
// starts at x = (379 - 160) / 2 = 109.
QPixmap Logo() {
    QPixmap pixmap(kLogoWidth, kLogoHeight);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, kLogoHeight);
    gradient.setColorAt(0, QColor(0, 0, 96));
    gradient.setColorAt(1, QColor(0, 90, 200));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    // The application's own icon, as on the window and in the tray.
    QGuiApplication::windowIcon().paint(
        &painter, QRect((kLogoWidth - kIconSize) / 2, kIconTop, kIconSize, kIconSize));
    QFont font("Sans Serif");
    font.setBold(true);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect().adjusted(0, 170, 0, 0), Qt::AlignCenter, "Quorvel '98");
    return pixmap;
}

}  // namespace

Tabout::Tabout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("about");
    setFixedSize(kWidth, kHeight);
    bevel_ = new QFrame(this);
    bevel_->setObjectName("bevel");
    bevel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel_->setGeometry(0, 0, kWidth, kHeight);
    bevel1_ = new QFrame(this);
    bevel1_->setObjectName("Bevel1");
    bevel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The sunken frame is 2 pixels larger than the logo on each side, so the logo at (4, 4) sits
    // just inside its border.
    bevel1_->setGeometry(2, 2, kLogoWidth + 4, kLogoHeight + 4);
    auto* logo = new QLabel(this);
    logo->setObjectName("Image1");
    logo->setPixmap(Logo());
    logo->setGeometry(4, 4, kLogoWidth, kLogoHeight);
    auto* label5 = new QLabel(" Linux edition ", this);
    label5->setObjectName("Label5");
    label5->setStyleSheet("color: white; background: black;");
    label5->adjustSize();
    // adjustSize gives the label its real size first, so it can be placed 4 pixels in from the
    // logo's bottom-right corner.
    label5->move(4 + kLogoWidth - label5->width() - 4, 4 + kLogoHeight - label5->height() - 4);
    bevel2_ = new QFrame(this);
    bevel2_->setObjectName("Bevel2");
    bevel2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Room for four text lines plus 6 pixels of border: 4 * 18 + 6 = 78 pixels, from y = 365 to
    // 443.
    bevel2_->setGeometry(2, 365, kWidth - 4, 4 * kLineHeight + 6);
    AddLine("Label2", 368, "Quorvel '98 - the ultimate cheats database");
    AddLine("Label3", 368 + kLineHeight, "Cheats, hints and patches since 1996");
    engine_ = AddLine("engine", 368 + 2 * kLineHeight, {});
    issue_ = AddLine("issue", 368 + 3 * kLineHeight, {});
    QLabel* label6 = AddLine("Label6", 448, {});
    label6->setWordWrap(true);
    QFont small = label6->font();
    // The label is 2 * 18 + 4 = 40 pixels tall, and its text is drawn at 85 % of the default size,
    // wrapped across the width.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label6->setFont(small);
    label6->setGeometry(8, 448, kWidth - 16, 2 * kLineHeight + 4);
    label6->setProperty(kTagProperty, 1000);
    button_ = new QPushButton("OK", this);
    button_->setObjectName("button");
    // The 75 by 25 button is centred: (387 - 75) / 2 = 156.
    button_->setGeometry((kWidth - 75) / 2, 492, 75, 25);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
    bottomLine_ =
        AddLine("Label1", kBottomLineTop, QString("(c) Quorvel Software - ") + kWebAddress);
    address_ = new QLabel(kWebAddress, this);
    address_->setObjectName("Label4");
    address_->setStyleSheet("color: blue; text-decoration: underline;");
    address_->setCursor(Qt::PointingHandCursor);
    address_->adjustSize();
    // Over the address part of the bottom line, so the line reads as one.
    const int lineWidth = bottomLine_->fontMetrics().horizontalAdvance(bottomLine_->text());
    // The bottom line's text is centred, so its right end lies at (kWidth + lineWidth) / 2; the
    // address label is aligned to end there, over the address at the end of the line.
    address_->move((kWidth + lineWidth) / 2 - address_->width(), kBottomLineTop);
    address_->installEventFilter(this);
    timer_.setInterval(kSplashMs);
    // One tick only: the timeout calls EndSplash once per ShowSplash.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Tabout::EndSplash);
}

QLabel* Tabout::AddLine(const char* name, int top, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(4, top, kWidth - 8, kLineHeight);
    return label;
}

void Tabout::SetLines(const QString& engine, const QString& issue) {
    engine_->setText(engine);
    issue_->setText(issue);
}

void Tabout::ShowSplash() {
    // Shortened before show, so the box appears at splash height; repaint draws it at once instead
    // of waiting for the event loop.
    Shorten(kSplashShortening);
    splash_ = true;
    show();
    repaint();
    timer_.start();
}

void Tabout::EndSplash() {
    timer_.stop();
    hide();
    // The negative amount undoes the shortening, so the next modal opening is full size.
    Shorten(-kSplashShortening);
    splash_ = false;
}

void Tabout::Shorten(int pixels) {
    // Height, outer frame and bottom line move up by pixels while the button moves down by as
    // much; with 40 the button goes from 492 to 532, below the new 511-pixel height and out of
    // sight.
    setFixedSize(kWidth, height() - pixels);
    bevel_->resize(kWidth, bevel_->height() - pixels);
    bottomLine_->move(bottomLine_->x(), bottomLine_->y() - pixels);
    button_->move(button_->x(), button_->y() + pixels);
}

void Tabout::mouseReleaseEvent(QMouseEvent* event) {
    // Only the background closes the box, not the logo or a text line.
    QWidget* child = childAt(event->position().toPoint());
    // childAt gives null over the bare dialog, and the three frames count as background too;
    // during the splash a click ends it early instead of accepting.
    if (child == nullptr || child == bevel_ || child == bevel1_ || child == bevel2_) {
        if (splash_) {
            EndSplash();
        } else {
            accept();
        }
    }
}

bool Tabout::eventFilter(QObject* watched, QEvent* event) {
    // Only with an opener set is the release consumed; without one it goes to the base filter.
    if (watched == address_ && event->type() == QEvent::MouseButtonRelease && openAddress_) {
        openAddress_(kWebAddress);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qvl
