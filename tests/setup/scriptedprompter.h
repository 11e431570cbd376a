// A prompter that answers from a list and records what it was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "setup/setupprompter.h"

namespace qvl::test {

class ScriptedPrompter : public SetupPrompter {
  public:
    std::deque<bool> answers;  // Yes when the list runs out
    std::vector<std::string> shown;

    bool AskYesNo(const std::string& text) override {
        shown.push_back("ask:" + text);
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const std::string& text) override { shown.push_back("error:" + text); }
    void ShowFailure(const std::string& text) override { shown.push_back("failure:" + text); }
    void ShowInformation(const std::string& text) override { shown.push_back("info:" + text); }
    void ShowMessage(const std::string& title, const std::string& text) override {
        shown.push_back("message:" + title + ":" + text);
    }
};

}  // namespace qvl::test
