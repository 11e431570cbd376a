/*
 * Maps the setup language to its section name and picks German or English from the system.
 */
#include "setup/setuplanguage.h"

#include "platform/systemlanguage.h"

namespace qvl {

const char* SetupLanguageName(SetupLanguage language) {
    return language == SetupLanguage::Deutsch ? "Deutsch" : "English";
}

SetupLanguage SystemSetupLanguage() {
    return IsGermanSystem() ? SetupLanguage::Deutsch : SetupLanguage::English;
}

}  // namespace qvl
