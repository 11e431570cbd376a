#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvl {

// The quick-search box's text and history, Windows-1252. The newest history
// line comes first.
class QuickSearch {
  public:
    static constexpr std::size_t kMaxHistory = 25;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    void Append(char c) { text_.push_back(c); }
    // False when there was nothing to remove.
    bool Backspace();

    // The name of the game the search selected last.
    void SetLastMatch(std::string name) { lastMatch_ = std::move(name); }

    const std::vector<std::string>& History() const { return history_; }
    void SetHistory(std::vector<std::string> history);
    // Enter in the box or leaving it: the text goes to the top of the history.
    void Commit();
    // A click in the game list: clears the text and, when the text was not
    // the full name the search found, puts that name in place of the newest
    // history line, so the history keeps full names.
    void TakeForClick();

  private:
    std::string text_;
    std::string lastMatch_;
    std::vector<std::string> history_;
};

}  // namespace qvl
