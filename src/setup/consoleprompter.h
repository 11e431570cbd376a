#pragma once

#include <ostream>
#include <string>

#include "setup/setupprompter.h"

namespace qvl {

// The silent mode's answers: every question is answered Yes (the user asked
// for the work by starting it), every text is printed on one line, errors on
// the error stream, and Failed() says whether there was one.
class ConsolePrompter : public SetupPrompter {
  public:
    ConsolePrompter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowFailure(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text) override;

    bool Failed() const { return failed_; }

  private:
    std::ostream& out_;
    std::ostream& err_;
    bool failed_ = false;
};

}  // namespace qvl
