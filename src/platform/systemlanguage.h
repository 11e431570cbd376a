#pragma once

namespace qvl {

// Whether the user works in German: LC_ALL, LC_MESSAGES or LANG, the first
// that is set, starts with "de". Both programs decide their default language
// with this one test.
bool IsGermanSystem();

}  // namespace qvl
