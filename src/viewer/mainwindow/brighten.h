#pragma once

#include <QColor>

namespace qvl {

// The colour with red, green and blue each multiplied by the factor, rounded
// and limited to 255.
QColor Brighten(const QColor& colour, double factor);

}  // namespace qvl
