// A program directory with a language module and one installed module file,
// for the update catalogue and the download run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/updates/updatefixture.h"

namespace qvl::test {

// "pc.qvm" is installed with kSomeTime.
class UpgradeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program_.Write("lang_eng.qvm", {"VERSION=1.42", "LANGUAGE=English", "1205=Selected: %s",
                                        "1214=BROKEN", "1215=NOTHING NEW", "1216=SOME FAILED"});
        language_.LoadLanguage("lang_eng.qvm");
        WriteFile(Program() + "pc.qvm", "module");
        SetDosTime(Program() + "pc.qvm", kSomeTime);
    }

    std::string Program() const { return program_.Path(); }

    LanguageFolder program_;
    Language language_{program_.Path()};
};

}  // namespace qvl::test
