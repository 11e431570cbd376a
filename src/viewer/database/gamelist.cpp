/*
 * Keeps a game list as (module, record) pairs over shared game-record tables and builds each line
 * only when asked. Line writes the name, 40 blanks, an 8-digit hex line number, a 2-digit hex
 * entry count, a flag character and a 4-character module tail. ParseGameLine reads those last 15
 * characters back, so any name text works in front of them. SortedOrder compares whole folded
 * lines, hidden tail included.
 */
#include "viewer/database/gamelist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/number.h"

namespace qvl {
namespace {

constexpr std::string_view kBlanks = "                                        ";  // 40
constexpr std::string_view kSystemSuffix = "----";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The two hex digits of every byte value, for writing numbers a byte at a time.
constexpr std::array<char, 512> kHexPairs = [] {
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = kHexDigits[i >> 4];
        pairs[2 * i + 1] = kHexDigits[i & 0xF];
    }
    return pairs;
}();

// Writes the low `bytes` bytes of value as 2 * bytes hex digits.
void WriteHex(char* out, std::uint32_t value, int bytes) {
    // Fills the output from the last pair backwards while shifting the value right, so 0x0102 with
    // 4 bytes becomes "00000102".
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
        std::memcpy(out + 2 * i, &kHexPairs[2 * (value & 0xFF)], 2);
    }
}

}  // namespace

std::uint32_t GameList::AddSystemModule(std::shared_ptr<const GameRecords> records) {
    modules_.push_back({std::move(records), false, std::string(kSystemSuffix)});
    return static_cast<std::uint32_t>(modules_.size() - 1);
}

std::uint32_t GameList::AddUserModule(std::shared_ptr<const GameRecords> records,
                                      std::string_view suffix) {
    // The suffix is cut to four characters and padded with blanks, so "AB" becomes "AB  ". An
    // empty suffix gives four blanks, which still differs from "----".
    std::string tail(suffix.substr(0, 4));
    tail.resize(4, ' ');
    modules_.push_back({std::move(records), true, std::move(tail)});
    return static_cast<std::uint32_t>(modules_.size() - 1);
}

const unsigned char* GameList::Record(const Game& game) const {
    return modules_[game.module].records->Raw(game.record);
}

std::string GameList::Name(std::size_t index) const {
    const Game& game = games_[index];
    std::string name = DosToAnsi(RawGameName(Record(game)));
    // Only system-module names lose a trailing "*". Every name is then cut to 63 characters.
    if (!modules_[game.module].user && !name.empty() && name.back() == '*') {
        name.pop_back();
    }
    name.resize(std::min(name.size(), kMaxNameLength));
    return name;
}

char GameList::Flag(std::size_t index) const {
    const Game& game = games_[index];
    if (modules_[game.module].user) {
        return kUserFlag;
    }
    // The flag is the character code 32 plus the game's news bits, so a game with none gets a
    // blank.
    return static_cast<char>(32 + (RawGameFlags(Record(game)) & kNewsMask));
}

std::string GameList::Line(std::size_t index) const {
    const Game& game = games_[index];
    const unsigned char* record = Record(game);
    std::string line = Name(index);
    const std::size_t nameLength = line.size();
    line.resize(nameLength + kTailLength);
    char* hidden = line.data() + nameLength;
    std::memcpy(hidden, kBlanks.data(), kBlanks.size());
    hidden += kBlanks.size();
    WriteHex(hidden, GameLineNumber(RawGamePosition(record)), 4);
    // The count is capped at 255 so it fits the two hex digits that ParseGameLine reads.
    WriteHex(hidden + 8, static_cast<std::uint32_t>(std::min(RawGameCount(record).Value(), 255)),
             1);
    hidden[10] = Flag(index);
    std::memcpy(hidden + 11, modules_[game.module].tail.data(), 4);
    return line;
}

std::vector<std::uint32_t> GameList::SortedOrder() const {
    std::vector<std::uint32_t> order(Size());
    std::iota(order.begin(), order.end(), 0);
    // Keys are built once per line rather than on every comparison. The stable sort keeps equal
    // lines in the order they were added.
    std::vector<std::string> keys(Size());
    for (std::size_t i = 0; i < Size(); ++i) {
        keys[i] = Line(i);
        FoldAZInPlace(keys[i]);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
}

bool ParseGameLine(std::string_view line, GameLocation& location) {
    if (line.size() < 15) {
        return false;
    }
    // The tail is taken from the end, so a name containing hex digits or blanks cannot shift the
    // fields.
    const std::string_view tail = line.substr(line.size() - 15);
    std::uint32_t position = 0;
    std::uint32_t count = 0;
    if (!ReadHexDigits(tail.substr(0, 8), position) || !ReadHexDigits(tail.substr(8, 2), count)) {
        return false;
    }
    location.position = EntryListPositionOfLine(position);
    location.count = EntryCount(static_cast<std::int32_t>(count));
    const std::string_view suffix = tail.substr(11, 4);
    // Any four characters other than "----" mark a user game.
    location.userGame = suffix != kSystemSuffix;
    // Trailing blanks are trimmed, so "AB  " gives "AB". An all-blank suffix makes
    // find_last_not_of return npos, and npos + 1 wraps to 0, giving an empty string.
    location.userSuffix = std::string(suffix.substr(0, suffix.find_last_not_of(' ') + 1));
    return true;
}

}  // namespace qvl
