/*
 * Keeps names_ sorted under LessFoldAZ, which compares bytes after folding a to z, so insertion
 * and binary search share one order. Add and Contains both normalise separators first, so a lookup
 * meets names in their stored form.
 */
#include "rar/namelist.h"

#include <algorithm>

#include "common/casefold.h"
#include "common/paths.h"

namespace qvl {
namespace {

bool LessFoldAZ(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(FoldAZ(x)) < static_cast<unsigned char>(FoldAZ(y));
    });
}

}  // namespace

NameList::NameList(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        Add(name);
    }
}

NameList& NameList::operator=(const std::vector<std::string>& names) {
    names_.clear();
    for (const std::string& name : names) {
        Add(name);
    }
    return *this;
}

void NameList::Add(std::string_view name) {
    std::string normalised = NormaliseSeparators(name);
    const auto at = std::lower_bound(names_.begin(), names_.end(), normalised, LessFoldAZ);
    // lower_bound gives the first name not less than the new one. If the new one is not less than
    // that name either, the two are equal under folding, and the spelling stored first stays.
    if (at == names_.end() || LessFoldAZ(normalised, *at)) {
        names_.insert(at, std::move(normalised));
    }
}

bool NameList::Contains(std::string_view name) const {
    const std::string normalised = NormaliseSeparators(name);
    return std::binary_search(names_.begin(), names_.end(), normalised, LessFoldAZ);
}

}  // namespace qvl
