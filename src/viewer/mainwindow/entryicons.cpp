/*
 * Draws the entry view's 16-pixel icons fresh on each call, on a transparent pixmap. A type icon
 * is a rounded square in the type's colour with its letter in white; a state icon is a tick or a
 * cross. A number outside the known range gives an empty icon, and nothing is cached between
 * calls.
 */
#include "viewer/mainwindow/entryicons.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace qvl {
namespace {

constexpr int kSize = 16;

// Text, archive, HTML, link, proportional text, credits, plain text, index.
constexpr std::array<std::pair<QRgb, char>, 8> kTypes{{{0xFF2060C0, 'T'},
                                                       {0xFFA06020, 'A'},
                                                       {0xFF208040, 'H'},
                                                       {0xFF6040C0, 'W'},
                                                       {0xFF2090B0, 'P'},
                                                       {0xFFC03070, 'C'},
                                                       {0xFF607080, 't'},
                                                       {0xFF404040, 'I'}}};

QPixmap Blank() {
    QPixmap pixmap(kSize, kSize);
    // The transparent fill lets the background show around the rounded square and between the
    // strokes.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QIcon TypeIcon(int typeImage) {
    // The valid range follows the table's size, so 0 to 7 give pictures and anything else gives a
    // null icon.
    if (typeImage < 0 || typeImage >= static_cast<int>(kTypes.size())) {
        return {};
    }
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(kTypes[static_cast<std::size_t>(typeImage)].first));
    painter.setPen(Qt::NoPen);
    // Leaves a one-pixel transparent border: a 14-pixel square drawn from (1, 1), with corners
    // rounded by 3 pixels.
    painter.drawRoundedRect(1, 1, kSize - 2, kSize - 2, 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // The letter is centred across the whole 16-pixel square, not just the 14-pixel fill.
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter,
                     QString(QLatin1Char(kTypes[static_cast<std::size_t>(typeImage)].second)));
    return QIcon(pixmap);
}

QIcon StateIcon(int stateImage) {
    // Only 0, 1 and 2 have marks; 0 and 1 share the tick shape and differ only in colour.
    if (stateImage < 0 || stateImage > 2) {
        return {};
    }
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cross is two 3-pixel strokes between the corners of a square inset by 3 pixels.
    if (stateImage == 2) {
        painter.setPen(QPen(QColor(220, 0, 0), 3));
        painter.drawLine(3, 3, 12, 12);
        painter.drawLine(12, 3, 3, 12);
    } else {
        painter.setPen(QPen(stateImage == 0 ? QColor(0, 170, 0) : QColor(210, 0, 210), 3));
        // Three points make the tick, going down from the left and then up to the upper right.
        painter.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)}));
    }
    return QIcon(pixmap);
}

}  // namespace qvl
