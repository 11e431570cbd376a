#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

// What the hidden tail of a game-list line says about its game.
struct GameLocation {
    std::int64_t entryListOffset = 0;  // byte offset of the entry list in its module
    int count = 0;                     // number of entry descriptions
    bool userGame = false;
    std::string userSuffix;  // up to four characters, blanks removed
};

// The game list of one system under one filter: one line per game (name,
// 40 blanks, position - 1 as 8 hex digits, the entry count as 2 hex digits,
// the flag character and the user-module suffix or "----"), Windows-1252, in
// the order they were read. Held in one buffer: large systems list tens of
// thousands of games.
class GameList {
  public:
    // The blanks and hidden characters after the name.
    static constexpr std::size_t kTailLength = 55;
    static constexpr std::size_t kMaxNameLength = 63;
    static constexpr char kUserFlag = 'U';

    void AppendSystemGame(std::string_view name, std::int32_t position, int count,
                          std::uint8_t news);
    void AppendUserGame(std::string_view name, std::int32_t position, int count,
                        std::string_view suffix);
    void Clear();

    std::size_t Size() const { return starts_.size(); }
    bool Empty() const { return starts_.empty(); }
    std::string_view Line(std::size_t index) const;

    // The line indexes in the order the visible list shows them: the whole
    // lines compared with the letters a to z folded.
    std::vector<std::uint32_t> SortedOrder() const;

  private:
    void Append(std::string_view name, std::int32_t position, int count, char flag,
                std::string_view tail);

    std::string text_;
    std::vector<std::uint32_t> starts_;
};

// The game name of a line: the line without its last 55 characters.
std::string_view GameName(std::string_view line);
char GameFlag(std::string_view line);
// Reads the hidden tail of a line; false for a line too short to hold one.
bool ParseGameLine(std::string_view line, GameLocation& location);

}  // namespace qvl
