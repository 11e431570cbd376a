#pragma once

#include <QIcon>

namespace qvl {

// Pictures of the entry view: one per entry type (0 to 6, and 7 for the
// "Index" tab) and the state marks (0 green mark, 1 magenta mark, 2 red cross).
QIcon TypeIcon(int typeImage);
QIcon StateIcon(int stateImage);

}  // namespace qvl
