#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/gamelist.h"

namespace qvl {

// A system's game list as the visible list shows it: sorted by the whole line
// with the letters a to z folded. Row numbers are positions in that order.
class GameListView {
  public:
    GameListView() = default;
    explicit GameListView(const GameList* list);

    int Size() const { return static_cast<int>(order_.size()); }
    bool Empty() const { return order_.empty(); }
    std::string Line(int row) const { return list_->Line(Index(row)); }
    std::string Name(int row) const { return list_->Name(Index(row)); }
    char Flag(int row) const { return list_->Flag(Index(row)); }

    // The first row whose line starts with the text, a to z folded on both
    // sides; -1 when none does. The order is by folded bytes, so the rows that
    // share a folded prefix follow each other and a binary search finds the
    // first.
    int FindPrefix(std::string_view text) const;

  private:
    std::size_t Index(int row) const { return order_[static_cast<std::size_t>(row)]; }

    const GameList* list_ = nullptr;
    std::vector<std::uint32_t> order_;
};

}  // namespace qvl
