#pragma once

#include <cstdint>
#include <string>

namespace qvl {

// What the copy step reports while it runs, from the thread it runs on.
class InstallProgress {
  public:
    virtual ~InstallProgress() = default;

    // "Copying " and the group's name.
    virtual void Group(const std::string& caption) = 0;
    virtual void File(const std::string& name) = 0;
    virtual void FileProgress(std::int64_t done, std::int64_t size) = 0;
    virtual void Total(std::int64_t done, std::int64_t total) = 0;
};

}  // namespace qvl
