#pragma once

#include <string>

#include "platform/registry.h"

namespace qvl {

inline constexpr const char* kRunKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\";
inline constexpr const char* kAutostartValue = "QVL98";

// The desktop entry that starts the viewer in the tray when the user logs in:
// ConfigHome() + "autostart/qvl98.desktop".
std::string AutostartEntryPath();

// On exactly when the desktop entry exists: that is what makes the desktop
// start the program.
bool AutostartEnabled();

// Writes or deletes the Run key's value "QVL98" (program directory +
// "QVL98.EXE /T", the text older versions read) on the given registry object,
// and writes or removes the desktop entry that starts programDir + "qvl98"
// with "/T". IoError when either cannot be changed.
void SetAutostart(Registry& registry, const std::string& programDir, bool on);

}  // namespace qvl
