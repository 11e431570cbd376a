#pragma once

#include <string>

namespace qvl {

// Whoever runs the HTML export: the export window or the command line. The
// export tells its progress through Log, possibly from a worker thread.
class ExportHost {
  public:
    virtual ~ExportHost() = default;

    // One progress line (UTF-8).
    virtual void Log(const std::string& line) = 0;
    // The settings are saved before the export and read back after it.
    virtual void SaveSettings() = 0;
    virtual void LoadSettings() = 0;
    // Asked between games: true ends the export there.
    virtual bool Stopped() const = 0;
};

}  // namespace qvl
