/*
 * Reads a reference module's topic index and topic texts through ModuleLibrary. Reload fills
 * topics_ from the MenuIndex block. Select takes a topic's link and reads that block through Text,
 * then remembers the index in shown_ so that choosing it again reads nothing. Each read resets the
 * library's shared section state first, because that state carries over from block to block.
 */
#include "viewer/database/topicbrowser.h"

#include <algorithm>
#include <utility>

namespace qvl {
namespace {

// The visible lines of a block up to its end flag; with `skipEmpty` the empty
// lines are left out. The line that only closes the block is no line.
std::vector<std::string> VisibleLines(BlockReader reader, CheatLanguage cheatlng, bool skipEmpty) {
    std::vector<std::string> lines;
    do {
        const std::string& line = reader.ReadLine(cheatlng);
        // Only an empty line at the end is the closing line; a non-empty last line is kept.
        const bool closing = reader.AtEnd() && line.empty();
        if (reader.Visible() && !closing && !(skipEmpty && line.empty())) {
            lines.push_back(line);
        }
    } while (!reader.AtEnd());
    return lines;
}

}  // namespace

TopicBrowser::TopicBrowser(ModuleLibrary& library, std::string module)
    : library_(library), module_(std::move(module)) {}

const std::vector<std::string>& TopicBrowser::Reload(CheatLanguage cheatlng) {
    // State is cleared before the block is opened, so a read that throws leaves no stale topics
    // for Select.
    shown_ = -1;
    topics_.clear();
    library_.SectionState() = Section::AllLanguages;
    topics_ = VisibleLines(library_.OpenBlock(module_, kIndexLink), cheatlng, true);
    return topics_;
}

std::optional<std::vector<std::string>> TopicBrowser::Select(int index, CheatLanguage cheatlng) {
    if (index < 0 || static_cast<std::size_t>(index) >= topics_.size() || index == shown_) {
        return std::nullopt;
    }
    std::vector<std::string> text = Text(Link(topics_[static_cast<std::size_t>(index)]), cheatlng);
    // shown_ changes only after the text was read, so a read that throws keeps the earlier topic
    // as the shown one.
    shown_ = index;
    return text;
}

std::vector<std::string> TopicBrowser::Text(std::string_view link, CheatLanguage cheatlng) {
    library_.SectionState() = Section::AllLanguages;
    std::vector<std::string> lines =
        VisibleLines(library_.OpenBlock(module_, link), cheatlng, false);
    // Only leading empty lines are dropped; empty lines inside and at the end stay.
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
    lines.erase(lines.begin(), first);
    return lines;
}

std::string_view TopicBrowser::Caption(std::string_view line) {
    const std::size_t bar = line.find('|');
    return bar == std::string_view::npos ? std::string_view() : line.substr(0, bar);
}

std::string_view TopicBrowser::Link(std::string_view line) {
    const std::size_t bar = line.find('|');
    const std::string_view link = bar == std::string_view::npos ? line : line.substr(bar + 1);
    // Links longer than 99 characters are cut there; shorter ones are returned whole.
    return link.substr(0, kMaxLinkLength);
}

}  // namespace qvl
