#pragma once

namespace qvl {

// Which language the lines being read belong to. Set by the "~" section
// markers of text blocks; it carries over from one block to the next until a
// caller resets it.
enum class Section { AllLanguages, English, German };

// The setting that says which cheat texts the user reads.
enum class CheatLanguage { English, German, Both };

}  // namespace qvl
