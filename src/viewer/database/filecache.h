#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/readonlyfile.h"

namespace qvl {

// What was made from a file, kept until the file changes: a replaced or
// rewritten file is read afresh on its next use.
template <typename T>
class FileCache {
  public:
    // The value for the file at path, whose identity the caller has just
    // taken; made by build(ReadOnlyFile&&) when there is none for this
    // version of the file.
    template <typename Build>
    std::shared_ptr<const T> Get(const std::string& path, const FileIdentity& current,
                                 Build build) {
        const auto cached = entries_.find(path);
        if (cached != entries_.end() && current == cached->second.identity) {
            return cached->second.value;
        }
        ReadOnlyFile file(path);
        const FileIdentity opened = file.Identity();
        auto value = std::make_shared<const T>(build(std::move(file)));
        entries_[path] = {opened, value};
        return value;
    }

  private:
    struct Entry {
        FileIdentity identity;
        std::shared_ptr<const T> value;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace qvl
