#include "viewer/database/gamelist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "common/casefold.h"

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
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
        std::memcpy(out + 2 * i, &kHexPairs[2 * (value & 0xFF)], 2);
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
    // The line is put together on the stack and appended in one piece.
    char line[kMaxNameLength + kTailLength];
    name = name.substr(0, kMaxNameLength);
    std::memcpy(line, name.data(), name.size());
    char* hidden = line + name.size();
    std::memcpy(hidden, kBlanks.data(), kBlanks.size());
    hidden += kBlanks.size();
    WriteHex(hidden, static_cast<std::uint32_t>(position) - 1, 4);
    WriteHex(hidden + 8, static_cast<std::uint32_t>(std::clamp(count, 0, 255)), 1);
    hidden[10] = flag;
    std::memcpy(hidden + 11, tail.data(), 4);
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.append(line, name.size() + kTailLength);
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
