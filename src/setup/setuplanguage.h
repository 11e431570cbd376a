#pragma once

#include <string>

namespace qvl {

enum class SetupLanguage { English, Deutsch };

// "English" or "Deutsch": also the name of the script section that holds the
// lines of that language only.
const char* SetupLanguageName(SetupLanguage language);

// German when the user works in German, by the same test as the viewer's.
SetupLanguage SystemSetupLanguage();

}  // namespace qvl
