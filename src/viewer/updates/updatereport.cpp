/*
 * Builds the closing report from the language's numbered texts. It holds a heading chosen by
 * whether any archive failed, a line when nothing was installed or failed, and one heading and
 * name list for each outcome that has names. A closing line follows when something was installed,
 * and two carriage returns separate each paragraph.
 */
#include "viewer/updates/updatereport.h"

#include <array>

namespace qvl {
namespace {

constexpr const char* kParagraph = "\r\r";

struct ListText {
    UpdateOutcome outcome;
    int heading;
};

constexpr std::array<ListText, 4> kLists = {{{UpdateOutcome::Installed, 1058},
                                             {UpdateOutcome::UpToDate, 1059},
                                             {UpdateOutcome::ExtractionFailed, 1060},
                                             {UpdateOutcome::TestFailed, 1061}}};

}  // namespace

std::string UpdateReport(const Language& language, const UpdateResult& result) {
    const bool installed = result.Any(UpdateOutcome::Installed);
    std::string report = language.LangText(result.AnyFailed() ? 1056 : 1055) + kParagraph;
    if (!installed && !result.AnyFailed()) {
        report += language.LangText(1057) + kParagraph;
    }
    // The lists follow the order of kLists, so installed archives come first and test failures
    // last.
    for (const ListText& list : kLists) {
        const std::string names = result.List(list.outcome);
        if (!names.empty()) {
            report += language.LangText(list.heading) + kParagraph + names + "." + kParagraph;
        }
    }
    if (installed) {
        report += language.LangText(1062);
    }
    return report;
}

}  // namespace qvl
