/*
 * Checks two things. First, the report text built from a list of outcomes: DONE, or DONE WITH
 * ERRORS when any archive failed; NOTHING NEW when none was installed; then the Installed, Up to
 * date, Not extracted and Not tested lists in that fixed order; and CLOSING only when something
 * was installed. Second, how the update folder is recovered from split start arguments.
 */
#include "viewer/updates/updatereport.h"

#include <gtest/gtest.h>

#include "viewer/updates/updatefixture.h"

namespace qvl {
namespace {

using Outcome = UpdateOutcome;

// Used only for the language module that SetUp loads.
class UpdateReportTest : public test::UpdateTest {};

TEST_F(UpdateReportTest, SaysWhatHappenedInOrder) {
    const struct {
        const char* what;
        std::vector<std::pair<UpdateOutcome, std::string>> archives;
        std::string report;
    } cases[] = {
        {"nothing found", {}, "DONE\r\rNOTHING NEW\r\r"},
        {"only up to date",
         {{Outcome::UpToDate, "A.QVU"}, {Outcome::UpToDate, "B.QVU"}},
         "DONE\r\rNOTHING NEW\r\rUp to date:\r\rA.QVU, B.QVU.\r\r"},
        {"every list",
         {{Outcome::TestFailed, "T.QVU"},
          {Outcome::Installed, "I.QVU"},
          {Outcome::ExtractionFailed, "E.ZIP"},
          {Outcome::UpToDate, "U.QVU"},
          {Outcome::Installed, "J_QVU.RAR"}},
         "DONE WITH ERRORS\r\rInstalled:\r\rI.QVU, J_QVU.RAR.\r\rUp to date:\r\rU.QVU.\r\r"
         "Not extracted:\r\rE.ZIP.\r\rNot tested:\r\rT.QVU.\r\rCLOSING"},
        {"a failure alone",
         {{Outcome::ExtractionFailed, "E.QVU"}},
         "DONE WITH ERRORS\r\rNot extracted:\r\rE.QVU.\r\r"},
    };
    // In "every list", T.QVU comes first in the input but last in the report, so list order does
    // not depend on input order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateResult result;
        result.archives = c.archives;
        EXPECT_EQ(UpdateReport(language_, result), c.report);
    }
}

// Arguments after "/UPDATE" are joined with single spaces, so an empty argument yields two spaces.
// The switch must be the first argument and written in upper case. With no folder after it, the
// result is "".
TEST(UpdateSourceFolder, JoinsTheFolderSplitAtItsBlanks) {
    const struct {
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {
        {{"/UPDATE", "D:\\My", "Updates"}, "D:\\My Updates"},
        {{"/UPDATE", "/home/ann/My", "", "Updates"}, "/home/ann/My  Updates"},
        {{"/UPDATE"}, ""},
        {{"/update", "/tmp"}, ""},
        {{"/T", "/UPDATE", "/tmp"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateSourceFolder(c.arguments), c.folder);
    }
}

}  // namespace
}  // namespace qvl
