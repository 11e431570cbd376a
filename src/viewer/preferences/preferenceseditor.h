#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "viewer/database/language.h"
#include "viewer/preferences/checkdir.h"
#include "viewer/preferences/preferenceseffects.h"
#include "viewer/preferences/preferencesprompter.h"
#include "viewer/preferences/settingsstore.h"

namespace qvl {

// The folders the preferences edit.
enum class DirectoryField { Temp, DefaultDestination, InstallFiles, AltModules };

// What the editor needs to know of this machine.
struct PreferencesMachine {
    FreeSpaceSource freeSpace;
    // Whether a font face is installed, compared without regard to case.
    std::function<bool(const std::string&)> fontInstalled;
    // Whether this user may write into an existing folder.
    std::function<bool(const std::string&)> folderWritable;
};

// What the preferences dialog does, without its widgets: the dialog shows
// Values() and hands every change of a control to one of these operations,
// which decide what is kept, what is refused and what takes effect at once.
class PreferencesEditor {
  public:
    PreferencesEditor(SettingsStore& store, Language& language, PreferencesPrompter& prompter,
                      PreferencesEffects& effects, PreferencesMachine machine);

    Settings& Values() { return store_.Values(); }
    const Language& Lang() const { return language_; }

    // A first start: no Abort, no Systems and ZoreVevevaz pages, no notice
    // when the cheat language changes.
    void SetFirstStart(bool on) { firstStart_ = on; }
    bool FirstStart() const { return firstStart_; }

    // The dialog is shown: values that cannot be used are replaced by sound
    // ones, then all settings are saved, which is the state Abort returns
    // to, and the hotkey is released so that its field can capture keys.
    void Open();
    void Save();
    // Back to the state saved at opening. The autostart entry and the
    // interface language keep what was last chosen.
    void Abort();
    // The defaults, saved at once: a later Abort keeps them.
    void ReloadDefaults();
    // The dialog is gone, however it closed: the windows take up the
    // settings and the hotkey is taken again.
    void Closed();

    void SetFixedFace(const std::string& face);
    void SetPropFace(const std::string& face);
    void SetFixedSize(std::int32_t points);
    void SetPropSize(std::int32_t points);
    // Both fonts take the colour.
    void SetFontColour(std::uint32_t colour);
    void SetBackground(std::uint32_t colour);

    // Turning it on puts the system's temporary folder in place; turning it
    // off changes nothing else.
    void SetUseWinTemp(bool on);
    // The focus left a folder's field holding `text`: the text the field
    // shows now (the folder as accepted, or the setting kept).
    std::string LeaveDirectory(DirectoryField field, const std::string& text);
    // Picks a folder; the text the field shows now.
    std::string BrowseDirectory(DirectoryField field);
    // The folder a field shows.
    std::string Directory(DirectoryField field) const;
    // Picks the browser program; choosing one turns the default browser off.
    void BrowseBrowser();

    // The tray check box was clicked to `on`.
    void SetSystray(bool on);
    // The focus left the autostart check box: the entry is written or
    // removed at once. The state the box shows now.
    bool LeaveLoadstart(bool on);
    void SetCheatLanguage(std::int32_t index);
    // An entry of the language list, or -1 for none: the texts of every
    // window follow at once.
    void ChooseInterfaceLanguage(int index);
    // The names offered as start system: the systems checked to be shown.
    // The start system stays when it is among them, else becomes the first.
    std::vector<std::string> RebuildStartSystems();
    // The systems checked to be shown, in list order.
    std::vector<std::string> ShownSystems() const;

  private:
    void SaveAndRelease();
    void UseSoundValues();
    void KeepStartSystemAmong(const std::vector<std::string>& names);
    void UseSoundFont(FontSetting& font, const FontSetting& fallback) const;
    void UseSoundDirectories(const Settings& defaults);
    bool Accepted(std::string& path);
    bool UsableFolder(const std::string& path) const;

    SettingsStore& store_;
    Language& language_;
    PreferencesPrompter& prompter_;
    PreferencesEffects& effects_;
    PreferencesMachine machine_;
    bool firstStart_ = false;
};

}  // namespace qvl
