#pragma once

#include <string>
#include <string_view>

#include "platform/registry.h"
#include "viewer/database/language.h"
#include "viewer/preferences/prompter.h"
#include "viewer/preferences/settings.h"
#include "viewer/preferences/settingswindows.h"

namespace qvl {

inline constexpr const char* kSettingsVersion = "1.42";

// What the store needs to know of the machine it runs on.
struct SettingsContext {
    std::string programDir;
    int screenWidth = 1024;
    int screenHeight = 768;
    // The faces the defaults use; the windows put the system's fixed and
    // proportional families here.
    std::string fixedFamily = "Fixedsys";
    std::string narrowFixedFamily = "Courier New";
    std::string proportionalFamily = "Times New Roman";
    // Where the user's downloads and extracted files go by default when the
    // program folder cannot take them (an installed package); empty while it
    // can.
    std::string userFilesDir;
};

// The viewer's settings: held in Values(), kept under the settings key of
// HKEY_CURRENT_USER. A flag or number that is missing or stored with the wrong
// type takes its default and the rest still loads; a missing text reads as
// empty.
class SettingsStore {
  public:
    SettingsStore(SettingsContext context, const Language& language, Prompter& prompter,
                  SettingsWindows& windows);

    Settings& Values() { return values_; }
    const Settings& Values() const { return values_; }

    // Places the main window on the screen and, at a first start (no settings
    // of this version) or with the switch "/SETUP", starts from the defaults
    // and shows the preferences dialog.
    void FirstStartCheck(std::string_view firstArgument);
    void LoadSettings();
    void SaveSettings();
    // Resets the settings the user edits in the dialog; writes nothing.
    void LoadDefaults();
    // Writes or removes the autostart entry as `loadstart` says; takes effect
    // at once.
    void UpdateAutostart();

    // The check marks of a system as stored, for the catalogue to fill its
    // lists with: on unless stored as exactly "false".
    SystemChecks ReadSystemChecks(const std::string& systemName);
    // The values the defaults give and a load falls back to, for this
    // machine.
    Settings Defaults() const;

    // Takes the catalogue's lists of systems to update and to show into
    // Values(), so that the next save keeps their check marks.
    void TakeSystemLists(const SystemsCatalogue& catalogue);

    // Where downloads go: the install files directory, or the default one
    // while that setting is empty, so that a download never lands in
    // whatever folder the program happened to start in.
    std::string DownloadFolder() const;

  private:
    bool ReadFlag(std::string_view name, bool fallback) const;
    std::int32_t ReadNumber(std::string_view name, std::int32_t fallback) const;
    std::string ReadText(std::string_view name) const;
    void WriteFlag(std::string_view name, bool on);
    void WriteWordFlag(std::string_view name, bool on);
    void WriteSystemList(std::string_view prefix, const std::vector<SystemChoice>& rows);
    void ReadFont(std::string_view prefix, const FontSetting& fallback, FontSetting& font) const;
    void WriteFont(std::string_view prefix, const FontSetting& font);
    void ReadPlacement(std::string_view prefix, WindowGeometry& placement) const;
    void WritePlacement(std::string_view prefix, const WindowGeometry& placement);
    void ReadHistory();
    void ReadAddresses();
    void SaveWindowGroup();

    SettingsContext context_;
    const Language& language_;
    Prompter& prompter_;
    SettingsWindows& windows_;
    Registry registry_;
    Settings values_;
};

}  // namespace qvl
