#pragma once

#include <string>

#include "viewer/archive/extractionfeedback.h"

namespace qvl {

// How a running installation shows itself: the extraction window with its
// caption and label, the archive component's messages and progress, and the
// error box of each archive that fails. While the installation runs on a
// worker thread the calls come from that thread, and none waits for an
// answer. Texts are Windows-1252.
class UpdateFeedback : public ExtractionFeedback {
  public:
    // Shows the extraction window with this caption.
    virtual void OpenWindow(const std::string& caption) = 0;
    // Closes it and gives it this caption for its next use.
    virtual void CloseWindow(const std::string& caption) = 0;
    // The label of the window.
    virtual void ShowLabel(const std::string& text) = 0;
    // An error box whose only button is Abort.
    virtual void ShowAbortError(const std::string& text) = 0;
};

}  // namespace qvl
