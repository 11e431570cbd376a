#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/readonlyfile.h"
#include "viewer/database/section.h"

namespace qvl {

// Reads a text block line by line from its first byte to its end. Lines come
// back converted to Windows-1252. After every line the caller inspects
// Visible() (the line belongs to the language shown) and AtEnd() (the line
// ended the block or reached the end of the file).
//
// A line returned stays valid until the next read.
//
// The section state is shared with the reader's owner, so that it carries over
// from one block to the next.
class BlockReader {
  public:
    // The file may be shared: reads never move a file position.
    BlockReader(std::shared_ptr<const ReadOnlyFile> file, std::int64_t offset, Section& section);

    // The standard reader, visibility by the user's cheat language.
    const std::string& ReadLine(CheatLanguage language);
    // The standard reader, visibility by the language mark of the entry shown
    // ('E', 'G', 'B' or 'M').
    const std::string& ReadEntryLine(char mark);
    // Lines of up to 998 characters; no section handling, and no end-of-file
    // test: callers know how many lines they read.
    const std::string& ReadLongLine();

    bool Visible() const { return visible_; }
    bool AtEnd() const { return end_; }
    std::int64_t Position() const { return position_; }
    const std::string& Path() const { return file_->Path(); }

  private:
    const std::string& ReadSectionLine(bool showEnglish, bool showGerman);
    void ApplySectionMarker(std::string_view line);
    // Cuts the next line from at most `limit` bytes at the read position into
    // line_, converted to Windows-1252, and moves past it; sets end_ when the
    // line holds the end-of-block byte.
    void CutLine(std::size_t limit);
    std::string_view Window(std::size_t count);

    std::shared_ptr<const ReadOnlyFile> file_;
    Section& section_;
    std::int64_t position_;
    std::unique_ptr<char[]> buffer_;
    std::size_t readSize_;
    std::int64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
    std::string line_;
    bool visible_ = false;
    bool end_ = false;
};

}  // namespace qvl
