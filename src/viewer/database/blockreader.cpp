#include "viewer/database/blockreader.h"

#include <algorithm>
#include <array>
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
constexpr std::size_t kFirstReadSize = 4096;
constexpr char kEndOfBlock = 0x1A;

}  // namespace

BlockReader::BlockReader(std::shared_ptr<const ReadOnlyFile> file, std::int64_t offset,
                         Section& section)
    : file_(std::move(file)),
      section_(section),
      position_(offset),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      readSize_(kFirstReadSize) {
    line_.reserve(kLongRead);
}

std::string_view BlockReader::Window(std::size_t count) {
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferLength_);
    if (position_ < bufferStart_ || position_ + static_cast<std::int64_t>(count) > bufferEnd) {
        bufferStart_ = position_;
        bufferLength_ =
            position_ >= file_->Size() ? 0 : file_->ReadAt(position_, buffer_.get(), readSize_);
        // Most blocks that are opened are read for a line or two; long texts
        // soon read in large pieces.
        readSize_ = std::min(readSize_ * 4, kBufferSize);
        if (bufferLength_ == 0 && position_ < file_->Size()) {
            throw IoError("File shrank while it was read: " + file_->Path());
        }
    }
    const auto skip = static_cast<std::size_t>(position_ - bufferStart_);
    return {buffer_.get() + skip, std::min(count, bufferLength_ - skip)};
}

void BlockReader::CutLine(std::size_t limit) {
    // One byte beyond the limit shows whether a line feed follows a carriage
    // return that ends the read.
    const std::string_view window = Window(limit + 1);
    const std::size_t size = std::min(limit, window.size());
    const std::size_t lineEnd = std::min(window.substr(0, size).find('\r'), size);
    const std::string_view dos = window.substr(0, lineEnd);
    if (dos.find(kEndOfBlock) != std::string_view::npos) {
        end_ = true;
    }
    // The line's own storage takes the converted bytes; it never shrinks, so
    // after the first lines this is no more than setting its length.
    line_.resize(lineEnd);
    DosToAnsi(dos, line_.data());

    std::size_t advance = size;
    if (lineEnd < size) {
        advance = lineEnd + 1;
        if (advance < window.size() && window[advance] == '\n') {
            ++advance;
        }
    }
    position_ += static_cast<std::int64_t>(advance);
}

const std::string& BlockReader::ReadSectionLine(bool showEnglish, bool showGerman) {
    visible_ = false;
    end_ = false;
    CutLine(kStandardRead);
    if (end_) {
        line_.clear();
    }
    if (position_ >= file_->Size()) {
        end_ = true;
    }
    if (!line_.empty() && line_[0] == '~') {
        ApplySectionMarker(line_);
        return line_;
    }
    visible_ = section_ == Section::AllLanguages || (section_ == Section::English && showEnglish) ||
               (section_ == Section::German && showGerman);
    return line_;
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

const std::string& BlockReader::ReadLine(CheatLanguage language) {
    // With both languages chosen, English sections are hidden.
    return ReadSectionLine(language == CheatLanguage::English, language != CheatLanguage::English);
}

const std::string& BlockReader::ReadEntryLine(char mark) {
    // An entry marked 'B' or 'M' shows only what lies outside language sections.
    mark = FoldAZ(mark);
    return ReadSectionLine(mark == 'E', mark == 'G');
}

const std::string& BlockReader::ReadLongLine() {
    end_ = false;
    CutLine(kLongRead);
    return line_;
}

}  // namespace qvl
