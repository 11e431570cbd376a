#pragma once

namespace qvl {

// What the settings store needs of the windows.
class SettingsWindows {
  public:
    virtual ~SettingsWindows() = default;

    // Shows the preferences dialog modally for a first start: without its
    // Systems and ZoreVevevaz pages and with Abort disabled. The dialog saves
    // the settings as it opens.
    virtual void ShowFirstStartDialog() = 0;
    // Writes the language texts into every window again, with the tooltips
    // following `showhints`.
    virtual void ApplyLanguage() = 0;
};

}  // namespace qvl
