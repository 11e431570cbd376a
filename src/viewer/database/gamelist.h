#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/gamenameindex.h"
#include "viewer/database/modulepositions.h"

namespace qvl {

// What the hidden tail of a game-list line says about its game.
struct GameLocation {
    EntryListPosition position;  // of the entry list in its module
    EntryCount count;
    bool userGame = false;
    std::string userSuffix;  // up to four characters, blanks removed
};

// The game list of one system under one filter, in the order the games were
// added. Each game's line is its name (Windows-1252), 40 blanks, position - 1
// as 8 hex digits, the entry count as 2 hex digits, the flag character and the
// user-module suffix or "----". Large systems list tens of thousands of games,
// so the list refers to its modules' game records and makes a line only when
// it is asked for.
class GameList {
  public:
    // The blanks and hidden characters after the name.
    static constexpr std::size_t kTailLength = 55;
    static constexpr std::size_t kMaxNameLength = 63;
    static constexpr char kUserFlag = 'U';

    // Makes a module's records available to Append; returns the number to
    // append its games by. A system module's names lose one trailing "*" and
    // its news marker becomes the flag; a user module's games carry its suffix.
    std::uint32_t AddSystemModule(std::shared_ptr<const GameRecords> records);
    std::uint32_t AddUserModule(std::shared_ptr<const GameRecords> records,
                                std::string_view suffix);
    void Append(std::uint32_t module, std::size_t record) {
        games_.push_back({module, static_cast<std::uint32_t>(record)});
    }
    void Reserve(std::size_t games) { games_.reserve(games); }

    std::size_t Size() const { return games_.size(); }
    bool Empty() const { return games_.empty(); }
    std::string Line(std::size_t index) const;
    std::string Name(std::size_t index) const;
    char Flag(std::size_t index) const;

    // The line indexes in the order the visible list shows them: the whole
    // lines compared with the letters a to z folded.
    std::vector<std::uint32_t> SortedOrder() const;

  private:
    struct Module {
        std::shared_ptr<const GameRecords> records;
        bool user;
        std::string tail;  // "----" or the suffix filled up with blanks to four
    };
    struct Game {
        std::uint32_t module;
        std::uint32_t record;
    };

    const unsigned char* Record(const Game& game) const;

    std::vector<Module> modules_;
    std::vector<Game> games_;
};

// Reads the hidden tail of a line; false for a line too short to hold one.
bool ParseGameLine(std::string_view line, GameLocation& location);

}  // namespace qvl
