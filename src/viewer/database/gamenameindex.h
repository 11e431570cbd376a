#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/database/moduleformat.h"
#include "viewer/database/rawrecords.h"

namespace qvl {

using GameRecords = RawRecords<GameRecord, kGameRecordSize, DecodeGameRecord>;

// A module's game records with every name converted to Windows-1252 and
// folded (a to z), made once per version of the module so that searching its
// games as the user types does not read and convert the index each time.
class GameNameIndex {
  public:
    explicit GameNameIndex(std::shared_ptr<const GameRecords> records);

    const std::shared_ptr<const GameRecords>& Records() const { return records_; }
    std::string_view FoldedName(std::size_t index) const {
        const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(folded_).substr(start, ends_[index] - start);
    }

  private:
    std::shared_ptr<const GameRecords> records_;
    std::string folded_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace qvl
