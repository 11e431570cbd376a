/*
 * Silent-mode answers: messages go to the output stream on one line, and errors go to the error
 * stream with a "qvlsetup: " prefix.
 */
#include "setup/consoleprompter.h"

#include "setup/scriptreader.h"

namespace qvl {

bool ConsolePrompter::AskYesNo(const std::string& text) {
    out_ << WithoutLineBreaks(text) << " Yes\n";
    // Every question gets Yes, and the answer is echoed after it.
    return true;
}

void ConsolePrompter::ShowError(const std::string& text) {
    err_ << "qvlsetup: " << WithoutLineBreaks(text) << "\n";
    // The flag stays set for the rest of the run; ShowFailure also passes through here.
    failed_ = true;
}

void ConsolePrompter::ShowFailure(const std::string& text) {
    ShowError(text);
}

void ConsolePrompter::ShowInformation(const std::string& text) {
    out_ << WithoutLineBreaks(text) << "\n";
}

void ConsolePrompter::ShowMessage(const std::string&, const std::string& text) {
    out_ << WithoutLineBreaks(text) << "\n";
}

}  // namespace qvl
