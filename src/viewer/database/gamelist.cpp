#include "viewer/database/gamelist.h"

#include <algorithm>
#include <numeric>

#include "common/casefold.h"

namespace qvl {
namespace {

constexpr std::string_view kBlanks = "                                        ";  // 40
constexpr std::string_view kSystemSuffix = "----";
constexpr char kHexDigits[] = "0123456789ABCDEF";

void WriteHex(char* out, std::uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        out[i] = kHexDigits[value & 0xF];
    }
}

bool ReadHex(std::string_view text, std::uint32_t& value) {
    value = 0;
    for (const char c : text) {
        const char* digit = std::find(kHexDigits, kHexDigits + 16, FoldAZ(c));
        if (digit == kHexDigits + 16) {
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit - kHexDigits);
    }
    return true;
}

}  // namespace

void GameList::Append(std::string_view name, std::int32_t position, int count, char flag,
                      std::string_view tail) {
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    char hidden[15];
    WriteHex(hidden, static_cast<std::uint32_t>(position) - 1, 8);
    WriteHex(hidden + 8, static_cast<std::uint32_t>(std::clamp(count, 0, 255)), 2);
    hidden[10] = flag;
    std::copy(tail.begin(), tail.end(), hidden + 11);
    const std::size_t at = text_.size();
    text_.resize(at + name.size() + kBlanks.size() + sizeof hidden);
    char* out = std::copy(name.begin(), name.end(), text_.data() + at);
    out = std::copy(kBlanks.begin(), kBlanks.end(), out);
    std::copy(hidden, hidden + sizeof hidden, out);
}

void GameList::AppendSystemGame(std::string_view name, std::int32_t position, int count,
                                std::uint8_t news) {
    Append(name, position, count, static_cast<char>(32 + news), kSystemSuffix);
}

void GameList::AppendUserGame(std::string_view name, std::int32_t position, int count,
                              std::string_view suffix) {
    std::string tail(suffix.substr(0, 4));
    tail.resize(4, ' ');
    Append(name, position, count, kUserFlag, tail);
}

void GameList::Reserve(std::size_t games) {
    constexpr std::size_t kTypicalLine = 24 + kTailLength;
    starts_.reserve(starts_.size() + games);
    text_.reserve(text_.size() + games * kTypicalLine);
}

void GameList::Clear() {
    text_.clear();
    starts_.clear();
}

std::string_view GameList::Line(std::size_t index) const {
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return std::string_view(text_).substr(starts_[index], end - starts_[index]);
}

std::vector<std::uint32_t> GameList::SortedOrder() const {
    std::vector<std::uint32_t> order(Size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> keys(Size());
    for (std::size_t i = 0; i < Size(); ++i) {
        keys[i] = FoldAZ(Line(i));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
}

std::string_view GameName(std::string_view line) {
    return line.substr(
        0, line.size() > GameList::kTailLength ? line.size() - GameList::kTailLength : 0);
}

char GameFlag(std::string_view line) {
    return line.size() >= 5 ? line[line.size() - 5] : ' ';
}

bool ParseGameLine(std::string_view line, GameLocation& location) {
    if (line.size() < 15) {
        return false;
    }
    const std::string_view tail = line.substr(line.size() - 15);
    std::uint32_t position = 0;
    std::uint32_t count = 0;
    if (!ReadHex(tail.substr(0, 8), position) || !ReadHex(tail.substr(8, 2), count)) {
        return false;
    }
    // The line holds position - 1; the entry list starts at position - 2.
    location.entryListOffset = std::int64_t{position} - 1;
    location.count = static_cast<int>(count);
    const std::string_view suffix = tail.substr(11, 4);
    location.userGame = suffix != kSystemSuffix;
    location.userSuffix = std::string(suffix.substr(0, suffix.find_last_not_of(' ') + 1));
    return true;
}

}  // namespace qvl
