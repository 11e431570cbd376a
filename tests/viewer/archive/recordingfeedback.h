// Feedback that records what the user would have seen, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "viewer/archive/extractionfeedback.h"

namespace qvl::test {

struct RecordingFeedback : ExtractionFeedback {
    std::vector<std::string> boxes;  // "message: ...", "information: ...", "error: ..."
    std::vector<std::string> files;
    std::vector<int> percents;
    std::function<void()> onFile;  // runs as each file begins

    void ShowMessage(const std::string& text) override { boxes.push_back("message: " + text); }
    void ShowInformation(const std::string& text) override {
        boxes.push_back("information: " + text);
    }
    void ShowError(const std::string& text) override { boxes.push_back("error: " + text); }
    void ProgressFile(const std::string& storedName) override {
        files.push_back(storedName);
        if (onFile) {
            onFile();
        }
    }
    void ProgressPercent(int percent) override { percents.push_back(percent); }
};

}  // namespace qvl::test
