#pragma once

#include <deque>
#include <string>
#include <vector>

#include "viewer/preferences/prompter.h"

namespace qvl::test {

// Answers questions from a script and records every box it was asked to show;
// over any interface that extends Prompter.
template <typename Boxes>
class ScriptedBoxes : public Boxes {
  public:
    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::string> notices;

    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowInformation(const std::string& text) override { notices.push_back(text); }
};

using ScriptedPrompter = ScriptedBoxes<Prompter>;

}  // namespace qvl::test
