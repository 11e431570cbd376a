// Writes stored (uncompressed) RAR 4 and RAR 5 archives, after the public
// descriptions of the two formats: the module builder puts one at the start
// of a module, and the tests make their fixtures with it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "rar/rarheaderwalker.h"

namespace qvl {

struct RarWriterEntry {
    std::string name;  // stored exactly as given, separators included
    RarEntryKind kind = RarEntryKind::File;
    std::string data;           // the file's bytes, or a link's target
    std::uint32_t dosTime = 0;  // 0: the current time
    bool encrypted = false;     // only marks the entry; the data is stored as given
};

class RarWriter {
  public:
    // Writes the signature and the archive header.
    RarWriter(std::ostream& out, RarFormat format);

    // The archive comment, stored uncompressed; before any entry.
    void AddComment(const std::string& text);
    void Add(const RarWriterEntry& entry);
    // Writes the end-of-archive block; the archive is complete only after it.
    void Finish();

  private:
    // A file header, or with a service type (RAR 4 0x7A, RAR 5 3) a service
    // block such as the comment.
    void AddRar4(const RarWriterEntry& entry, std::uint32_t dosTime, std::uint8_t type);
    void AddRar5(const RarWriterEntry& entry, std::uint32_t dosTime, std::uint8_t type);
    void Put(std::string_view bytes);

    std::ostream& out_;
    RarFormat format_;
};

// The name as a format's archivers store it: the "/" between folders becomes
// the separator they write.
std::string RarStoredName(std::string name, RarFormat format);

}  // namespace qvl
