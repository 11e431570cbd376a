// The update installation without a window: what the archive component and
// the installation report goes to standard error, the progress nowhere. The
// outcome of each archive is the command's own output.
#pragma once

#include <iostream>
#include <string>

#include "viewer/updates/updatefeedback.h"

namespace qvl {

class ConsoleUpdateFeedback : public UpdateFeedback {
  public:
    void ShowMessage(const std::string& text) override { Say(text); }
    void ShowInformation(const std::string& text) override { Say(text); }
    void ShowError(const std::string& text) override { Say(text); }
    // The command's result line says as much.
    void ShowAbortError(const std::string&) override {}
    void ProgressFile(const std::string&) override {}
    void ProgressPercent(int) override {}
    void OpenWindow(const std::string&) override {}
    void CloseWindow(const std::string&) override {}
    void ShowLabel(const std::string&) override {}

  private:
    static void Say(const std::string& text) { std::cerr << "qvmtool: " << text << '\n'; }
};

}  // namespace qvl
