#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/modulelibrary.h"
#include "viewer/database/section.h"

namespace qvl {

// The topics of a reference module (news, support): the lines of its
// "MenuIndex" block, each a caption and the link of the topic's text block
// after the first "|". Remembers which topic is shown, so that choosing it
// again reads nothing.
class TopicBrowser {
  public:
    static constexpr std::string_view kIndexLink = "MenuIndex";
    static constexpr std::size_t kMaxLinkLength = 99;

    TopicBrowser(ModuleLibrary& library, std::string module);

    // Reads the index again: its visible, non-empty lines. No topic is shown
    // afterwards.
    const std::vector<std::string>& Reload(CheatLanguage cheatlng);
    const std::vector<std::string>& Topics() const { return topics_; }

    // The text of the topic at `index` when it is not the one shown already;
    // nothing for the shown topic or an index outside the list.
    std::optional<std::vector<std::string>> Select(int index, CheatLanguage cheatlng);
    int Shown() const { return shown_; }

    // The visible lines of the text block `link`, from its first non-empty
    // line on.
    std::vector<std::string> Text(std::string_view link, CheatLanguage cheatlng);

    // What a topic line shows: the part before the first "|"; empty without one.
    static std::string_view Caption(std::string_view line);
    // The part after the first "|", or the whole line without one; at most
    // kMaxLinkLength characters.
    static std::string_view Link(std::string_view line);

  private:
    ModuleLibrary& library_;
    std::string module_;
    std::vector<std::string> topics_;
    int shown_ = -1;
};

}  // namespace qvl
