#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

// A selection of stored names: kept sorted, found by binary search, a name
// added twice is kept once, and names compare without regard to the case of
// the letters a to z. Names are held with "/" between folders, whichever
// separator they were given with.
class NameList {
  public:
    NameList() = default;
    NameList(std::initializer_list<std::string_view> names);
    NameList& operator=(const std::vector<std::string>& names);

    void Add(std::string_view name);
    void Clear() { names_.clear(); }
    bool Contains(std::string_view name) const;
    bool Empty() const { return names_.empty(); }
    // In sorted order.
    const std::vector<std::string>& Names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

}  // namespace qvl
