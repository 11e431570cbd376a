#pragma once

#include <string>

namespace qvl {

// How archive work reaches the user: the archive panel answers with message
// boxes and the extraction window, tests with a record. Texts are
// Windows-1252 except stored names, which are as the archive holds them.
// While an extraction runs on a worker thread the calls come from that thread.
class ExtractionFeedback {
  public:
    virtual ~ExtractionFeedback() = default;

    // A message box without icon, with OK.
    virtual void ShowMessage(const std::string& text) = 0;
    // An information box with OK.
    virtual void ShowInformation(const std::string& text) = 0;
    // An error box whose only button is Cancel.
    virtual void ShowError(const std::string& text) = 0;

    // The extraction window: the stored name of the file being unpacked and
    // how much of it is done, 0 to 100.
    virtual void ProgressFile(const std::string& storedName) = 0;
    virtual void ProgressPercent(int percent) = 0;
};

}  // namespace qvl
