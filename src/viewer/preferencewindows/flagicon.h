#pragma once

#include <QIcon>

namespace qvl {

// The picture of a cheat language: 0 English, 1 German, 2 both.
QIcon FlagIcon(int cheatLanguage);

}  // namespace qvl
