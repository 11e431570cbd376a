/*
 * Paints a 21 by 14 icon for a cheat language index. 0 gets the English painter, 1 the German one,
 * and any other value gets both side by side. Each painter fills exactly the rectangle it is
 * given, which lets the split case reuse them on the two halves.
 */
#include "viewer/preferencewindows/flagicon.h"

#include <QPainter>
#include <QPixmap>

namespace qvl {
namespace {

constexpr int kWidth = 21;
constexpr int kHeight = 14;

void PaintEnglish(QPainter& painter, const QRect& area) {
    painter.fillRect(area, QColor(0x01, 0x21, 0x69));
    // For the full 21 by 14 area the middle is (10, 6): the white bands cover columns 8 to 12 and
    // rows 4 to 8, and the red bands lie inside them.
    const int middleX = area.center().x();
    const int middleY = area.center().y();
    painter.fillRect(QRect(middleX - 2, area.top(), 5, area.height()), Qt::white);
    painter.fillRect(QRect(area.left(), middleY - 2, area.width(), 5), Qt::white);
    painter.fillRect(QRect(middleX - 1, area.top(), 3, area.height()), QColor(0xC8, 0x10, 0x2E));
    painter.fillRect(QRect(area.left(), middleY - 1, area.width(), 3), QColor(0xC8, 0x10, 0x2E));
}

void PaintGerman(QPainter& painter, const QRect& area) {
    // For a height of 14 the stripe is 4. The last stripe takes the remainder, 6 rows, so no row
    // is left unpainted.
    const int stripe = area.height() / 3;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), stripe), Qt::black);
    painter.fillRect(QRect(area.left(), area.top() + stripe, area.width(), stripe),
                     QColor(0xDD, 0x00, 0x00));
    painter.fillRect(
        QRect(area.left(), area.top() + 2 * stripe, area.width(), area.height() - 2 * stripe),
        QColor(0xFF, 0xCE, 0x00));
}

}  // namespace

QIcon FlagIcon(int cheatLanguage) {
    // Every branch paints each pixel, so the pixmap needs no fill first.
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    const QRect whole(0, 0, kWidth, kHeight);
    if (cheatLanguage == 0) {
        PaintEnglish(painter, whole);
    } else if (cheatLanguage == 1) {
        PaintGerman(painter, whole);
    } else {
        // The English half gets the left 10 columns and the German half the right 11.
        PaintEnglish(painter, QRect(0, 0, kWidth / 2, kHeight));
        PaintGerman(painter, QRect(kWidth / 2, 0, kWidth - kWidth / 2, kHeight));
    }
    return QIcon(pixmap);
}

}  // namespace qvl
