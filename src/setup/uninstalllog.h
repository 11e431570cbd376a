#pragma once

#include <cstdint>
#include <string>

#include "common/filedescriptor.h"

namespace qvl {

// The uninstall log an installation writes as it goes: one "key=value" line
// per thing it adds, UTF-8, each line reaching the file in one write so that
// an installation killed at any moment leaves a log a later uninstallation
// can replay. A line break inside a value is written as "\n", which the
// reader turns back into a line break in message texts.
class UninstallLog {
  public:
    // Creates or empties the log; IoError when it cannot.
    explicit UninstallLog(const std::string& path);

    void Line(const std::string& key, const std::string& value);
    void RemoveFile(const std::string& name, std::uint64_t size, std::uint32_t age);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    FileDescriptor file_;
};

}  // namespace qvl
