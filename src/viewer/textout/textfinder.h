#pragma once

#include <QString>

namespace qvl {

// The next match of `needle` in `text`, without regard to case, searching
// from the end of the selection (from the start when nothing is selected).
// -1 when there is none.
int FindNext(const QString& text, int selectionStart, int selectionLength, const QString& needle);

}  // namespace qvl
