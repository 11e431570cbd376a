// The files of one archive entry: the entry is a folder inside its module,
// which is itself a RAR archive, and only what lies below that folder belongs
// to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rar/trar.h"

namespace qvl {

// One file of the entry. Names keep the archive's "/" separators.
struct ArchiveRow {
    std::string file;  // the name below the entry's folder, at most 100 characters
    std::string size;  // SizeText of the unpacked size
    std::string packed;
    std::uint32_t fileTime = 0;  // DOS date-time; the panel formats it for the locale
    std::string full;            // the stored name inside the archive

    bool operator==(const ArchiveRow&) const = default;
};

inline constexpr std::size_t kMaxStoredName = 260;
inline constexpr std::size_t kMaxShownName = 100;

class ArchiveListing {
  public:
    // Starts a new listing for the entry whose folder is `link`.
    void Reset(const std::string& link);

    // rarListFile: adds the header as a row when it is a file below the
    // entry's folder, compared without regard to the case of a to z.
    void rarListFile(const RARHeaderData& header);

    const std::vector<ArchiveRow>& Rows() const { return rows_; }

  private:
    std::string prefix_;
    std::vector<ArchiveRow> rows_;
};

}  // namespace qvl
