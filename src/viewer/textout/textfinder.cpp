/*
 * Finds the next case-insensitive match after the selection. For example, a selection at 10 with
 * length 3 makes the search start at 13.
 */
#include "viewer/textout/textfinder.h"

namespace qvl {

int FindNext(const QString& text, int selectionStart, int selectionLength, const QString& needle) {
    if (needle.isEmpty()) {
        return -1;
    }
    const int from = selectionLength > 0 ? selectionStart + selectionLength : 0;
    return static_cast<int>(text.indexOf(needle, from, Qt::CaseInsensitive));
}

}  // namespace qvl
