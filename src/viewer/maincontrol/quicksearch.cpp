/*
 * Edits the quick-search text and keeps a history, newest first, capped at kMaxHistory lines.
 */
#include "viewer/maincontrol/quicksearch.h"

#include <algorithm>

namespace qvl {

bool QuickSearch::Backspace() {
    if (text_.empty()) {
        return false;
    }
    text_.pop_back();
    return true;
}

void QuickSearch::SetHistory(std::vector<std::string> history) {
    history_ = std::move(history);
    if (history_.size() > kMaxHistory) {
        history_.resize(kMaxHistory);
    }
}

void QuickSearch::Commit() {
    if (text_.empty()) {
        return;
    }
    // Removing an equal line first moves a repeated text to the top, so it is not listed twice.
    std::erase(history_, text_);
    history_.insert(history_.begin(), text_);
    if (history_.size() > kMaxHistory) {
        history_.pop_back();
    }
}

void QuickSearch::TakeForClick() {
    const bool fullName = text_ == lastMatch_;
    text_.clear();
    if (!fullName && !lastMatch_.empty() && !history_.empty()) {
        // Only the newest line is replaced; the rest of the history is kept.
        history_.front() = lastMatch_;
    }
}

}  // namespace qvl
