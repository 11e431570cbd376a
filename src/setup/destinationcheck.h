#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setup/setupprompter.h"
#include "setup/setuptexts.h"

namespace qvl {

inline constexpr std::int64_t kMinimumFreeSpace = 10485760;

// Free bytes for the path, or nothing when they cannot be measured.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string&)>;

struct DestinationCheck {
    bool accepted = false;
    // The accepted folder with its trailing "/", else the current one.
    std::string folder;
    // What the free-space line shows: -1 when it could not be measured, 0
    // when the folder was refused before it was measured.
    std::int64_t freeSpace = 0;
};

// The check of a destination typed or picked by the user: a missing folder
// is made after asking, and at least 10 MiB must be free on it. An empty
// field is taken as the current folder without a question.
DestinationCheck CheckDestination(std::string path, const std::string& current,
                                  SetupPrompter& prompter, const SetupTexts& texts,
                                  const FreeSpaceProbe& probe);

// Makes the folder and every missing folder above it; false when one cannot
// be made.
bool ForceFolders(const std::string& path);

}  // namespace qvl
