#pragma once

namespace qvl {

// The registry keys an installation writes and an uninstallation removes.
inline constexpr const char* kSettingsKey = "SOFTWARE\\Quorvel 98\\";
inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QVL98\\";

}  // namespace qvl
