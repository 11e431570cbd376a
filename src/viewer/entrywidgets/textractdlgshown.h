#pragma once

#include <QPointer>

#include "viewer/entrywidgets/textractdlg.h"

namespace qvl {

// Keeps the extraction window up for as long as it lives, so that every way
// out of an archive operation, an exception's too, closes the window. The
// window may go first when the program ends during an extraction.
class TextractdlgShown {
  public:
    explicit TextractdlgShown(Textractdlg& window) : window_(&window) { window_->Begin(); }
    ~TextractdlgShown() {
        if (window_) {
            window_->End();
        }
    }
    TextractdlgShown(const TextractdlgShown&) = delete;
    TextractdlgShown& operator=(const TextractdlgShown&) = delete;

  private:
    QPointer<Textractdlg> window_;
};

}  // namespace qvl
