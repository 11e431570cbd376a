#pragma once

namespace qvl {

// What changes at once in the other windows while the preferences are edited.
class PreferencesEffects {
  public:
    virtual ~PreferencesEffects() = default;

    // The text view takes the fonts and colours of the settings.
    virtual void ApplyTextFont() = 0;
    // Every window shows the texts of the current language module again.
    virtual void ApplyLanguage() = 0;
    // The windows take up the settings they keep copies of (tool bar, cheat
    // language, module folders).
    virtual void SettingsChanged() = 0;
    // The global hotkey is released while the dialog can capture a new one,
    // and taken again from the settings afterwards.
    virtual void RemoveHotkey() = 0;
    virtual void RegisterHotkey() = 0;
    // Whether the notification-area icon is shown now.
    virtual bool TrayShown() const = 0;
};

}  // namespace qvl
