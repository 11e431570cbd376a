/*
 * Builds one buffer holding every game name, converted and folded, plus end offsets. FoldedName
 * slices name i out of it from the previous end up to its own end, with no per-name strings.
 */
#include "viewer/database/gamenameindex.h"

#include "common/casefold.h"
#include "common/codepage.h"

namespace qvl {

GameNameIndex::GameNameIndex(std::shared_ptr<const GameRecords> records)
    : records_(std::move(records)) {
    ends_.reserve(records_->size());
    for (std::size_t i = 0; i < records_->size(); ++i) {
        const std::string_view name = RawGameName(records_->Raw(i));
        const std::size_t start = folded_.size();
        folded_.resize(start + name.size());
        DosToAnsi(name, folded_.data() + start);
        ends_.push_back(static_cast<std::uint32_t>(folded_.size()));
    }
    FoldAZInPlace(folded_);
}

}  // namespace qvl
