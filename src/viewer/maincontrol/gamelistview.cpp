#include "viewer/maincontrol/gamelistview.h"

#include <algorithm>

#include "common/casefold.h"

namespace qvl {
namespace {

// Compares the folded line with the folded prefix over the prefix's length,
// as unsigned bytes like the sort does.
int ComparePrefix(std::string_view line, std::string_view prefix) {
    const std::size_t n = std::min(line.size(), prefix.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(FoldAZ(line[i]));
        const auto b = static_cast<unsigned char>(FoldAZ(prefix[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return line.size() < prefix.size() ? -1 : 0;
}

}  // namespace

GameListView::GameListView(const GameList* list) : list_(list), order_(list->SortedOrder()) {}

int GameListView::FindPrefix(std::string_view text) const {
    const auto first = std::partition_point(
        order_.begin(), order_.end(),
        [this, text](std::uint32_t index) { return ComparePrefix(list_->Line(index), text) < 0; });
    if (first == order_.end() || ComparePrefix(list_->Line(*first), text) != 0) {
        return -1;
    }
    return static_cast<int>(first - order_.begin());
}

}  // namespace qvl
