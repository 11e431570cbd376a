/*
 * Scales the three colour parts one at a time through one helper; the result is always opaque,
 * because the alpha of the input is not carried over.
 */
#include "viewer/mainwindow/brighten.h"

#include <algorithm>
#include <cmath>

namespace qvl {
namespace {

int Scale(int part, double factor) {
    // For example, 200 × 1.5 = 300 is limited to 255, and 101 × 0.5 = 50.5 rounds away from zero
    // to 51.
    return std::min(255, static_cast<int>(std::lround(part * factor)));
}

}  // namespace

QColor Brighten(const QColor& colour, double factor) {
    return QColor(Scale(colour.red(), factor), Scale(colour.green(), factor),
                  Scale(colour.blue(), factor));
}

}  // namespace qvl
