#include "viewer/database/blockreader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/casefold.h"
#include "common/codepage.h"
#include "common/ioerror.h"

namespace qvl {
namespace {

constexpr std::size_t kStandardRead = 250;
constexpr std::size_t kLongRead = 1000;
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kEndOfBlock = 0x1A;

}  // namespace

BlockReader::BlockReader(ReadOnlyFile file, std::int64_t offset, Section& section)
    : file_(std::move(file)), section_(section), position_(offset), buffer_(kBufferSize) {}

std::string_view BlockReader::Window(std::size_t count) {
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferLength_);
    if (position_ < bufferStart_ || position_ + static_cast<std::int64_t>(count) > bufferEnd) {
        bufferStart_ = position_;
        bufferLength_ =
            position_ >= file_.Size() ? 0 : file_.ReadAt(position_, buffer_.data(), buffer_.size());
        if (bufferLength_ == 0 && position_ < file_.Size()) {
            throw IoError("File shrank while it was read: " + file_.Path());
        }
    }
    const auto skip = static_cast<std::size_t>(position_ - bufferStart_);
    return {buffer_.data() + skip, std::min(count, bufferLength_ - skip)};
}

std::string BlockReader::CutLine(std::size_t limit) {
    // One byte beyond the limit shows whether a line feed follows a carriage
    // return that ends the read.
    const std::string_view window = Window(limit + 1);
    const std::string_view bytes = window.substr(0, limit);
    const std::size_t cr = bytes.find('\r');
    std::string line(cr == std::string_view::npos ? bytes : bytes.substr(0, cr));
    std::size_t advance = bytes.size();
    if (cr != std::string_view::npos) {
        advance = cr + 1;
        if (advance < window.size() && window[advance] == '\n') {
            ++advance;
        }
    }
    position_ += static_cast<std::int64_t>(advance);
    if (line.find(kEndOfBlock) != std::string::npos) {
        end_ = true;
    }
    return line;
}

std::string BlockReader::ReadSectionLine(bool showEnglish, bool showGerman) {
    visible_ = false;
    end_ = false;
    std::string line = CutLine(kStandardRead);
    if (end_) {
        line.clear();
    }
    DosToAnsiInPlace(line);
    if (position_ >= file_.Size()) {
        end_ = true;
    }
    if (!line.empty() && line[0] == '~') {
        ApplySectionMarker(line);
        return line;
    }
    visible_ = section_ == Section::AllLanguages || (section_ == Section::English && showEnglish) ||
               (section_ == Section::German && showGerman);
    return line;
}

void BlockReader::ApplySectionMarker(std::string_view line) {
    switch (line.size() > 1 ? FoldAZ(line[1]) : '\0') {
        case 'M':
        case 'B':
            section_ = Section::AllLanguages;
            break;
        case 'E':
            section_ = Section::English;
            break;
        case 'G':
            section_ = Section::German;
            break;
        default:
            break;  // any other marker is hidden and changes nothing
    }
}

std::string BlockReader::ReadLine(CheatLanguage language) {
    // With both languages chosen, English sections are hidden.
    return ReadSectionLine(language == CheatLanguage::English, language != CheatLanguage::English);
}

std::string BlockReader::ReadEntryLine(char mark) {
    // An entry marked 'B' or 'M' shows only what lies outside language sections.
    mark = FoldAZ(mark);
    return ReadSectionLine(mark == 'E', mark == 'G');
}

std::string BlockReader::ReadLongLine() {
    end_ = false;
    std::string line = CutLine(kLongRead);
    DosToAnsiInPlace(line);
    return line;
}

}  // namespace qvl
