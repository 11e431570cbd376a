// The update installation's questions answered from a script, and what it
// showed recorded in order.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "viewer/updates/updatefeedback.h"
#include "viewer/updates/updateprompter.h"

namespace qvl::test {

// Every call is logged in asked with a prefix naming the kind of prompt, so a test compares one
// ordered list across all prompt kinds.
struct ScriptedUpdatePrompter : UpdatePrompter {
    std::deque<Answer> answers;
    std::string pickedFolder;
    std::vector<std::string> asked;  // "question: ...", "browse: ...", "abort: ...", ...

    Answer AskYesNoCancel(const std::string& text) override {
        asked.push_back("question: " + text);
        // Answers are used front first; the script must hold one answer for each question asked,
        // because front() on an empty deque is undefined.
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string BrowseFolder(const std::string& title) override {
        asked.push_back("browse: " + title);
        // Every browse returns the same pickedFolder, which is empty unless a test sets it.
        return pickedFolder;
    }
    void ShowAbortError(const std::string& text) override { asked.push_back("abort: " + text); }
    void ShowMessage(const std::string& text) override { asked.push_back("message: " + text); }
    bool AskYesNo(const std::string& text) override {
        asked.push_back("yes/no: " + text);
        // Always answers no.
        return false;
    }
    void ShowError(const std::string& text) override { asked.push_back("error: " + text); }
    void ShowInformation(const std::string& text) override {
        asked.push_back("information: " + text);
    }
};

// Records window, label and message events in order with prefixes; progress calls are not
// recorded.
struct RecordingUpdateFeedback : UpdateFeedback {
    std::vector<std::string> shown;  // "open: ...", "label: ...", "abort: ...", ...

    void OpenWindow(const std::string& caption) override { shown.push_back("open: " + caption); }
    void CloseWindow(const std::string& caption) override { shown.push_back("close: " + caption); }
    void ShowLabel(const std::string& text) override { shown.push_back("label: " + text); }
    void ShowAbortError(const std::string& text) override { shown.push_back("abort: " + text); }
    void ShowMessage(const std::string& text) override { shown.push_back("message: " + text); }
    void ShowInformation(const std::string& text) override {
        shown.push_back("information: " + text);
    }
    void ShowError(const std::string& text) override { shown.push_back("error: " + text); }
    void ProgressFile(const std::string&) override {}
    void ProgressPercent(int) override {}
};

}  // namespace qvl::test
