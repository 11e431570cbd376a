// Where the settings meet the desktop: the screen and the fonts of this
// system. Needs a running QGuiApplication.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

#include "viewer/preferences/settings.h"
#include "viewer/preferences/settingsstore.h"

namespace qvl {

// The primary screen's size, and the system's fixed and proportional font
// families standing in for the faces of the defaults.
SettingsContext SystemSettingsContext(const std::string& programDir);

// Whether a face is installed, compared without regard to case.
bool FontInstalled(const std::string& face);

// The font a setting asks for; a face that is not installed falls back to the
// system's fixed or proportional family.
QFont FontFromSetting(const FontSetting& setting, bool fixed);

// A colour setting: 0x00BBGGRR, or 0x80000000 + n for a system colour, which
// stands for `systemColour` (the text view uses only the window text colour).
QColor ColourFromSetting(std::uint32_t value, const QColor& systemColour);
// An explicit colour as the settings keep it.
std::uint32_t SettingFromColour(const QColor& colour);

}  // namespace qvl
