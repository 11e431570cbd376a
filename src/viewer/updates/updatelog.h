#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"

namespace qvl {

// The record of installed update archives: one text value "true" per archive
// under the settings key's "Upgrade" subkey, named by the archive's DOS time
// stamp, its path and the program directory. The time stamp in the name makes
// a newer copy of an archive install again.
class UpdateLog {
  public:
    // Opens the log key, creating it when missing; the registry stays on it.
    explicit UpdateLog(Registry& registry);

    static std::string ValueName(std::int32_t dosTime, const std::string& archivePath,
                                 const std::string& programDir);

    bool Installed(const std::string& valueName) const;
    // Records the archive and writes the log at once, so that an installation
    // that ends abruptly later keeps what it had done.
    void MarkInstalled(const std::string& valueName);
    // Forgets every archive.
    static void Clear(Registry& registry);

  private:
    Registry& registry_;
};

}  // namespace qvl
