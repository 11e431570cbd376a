/*
 * Backs the preferences dialog. Setters write straight into Values() and call the effects
 * interface, so the main window follows at once; Save, Abort and ReloadDefaults move the whole set
 * to or from storage. Open repairs values the dialog cannot show, saves them and removes the
 * global hotkey. Closed reports the change and registers the hotkey again, so Open and Closed
 * bracket the dialog. Folder fields pass CheckDir and a writability test before they are stored,
 * and refused input leaves the old value.
 */
#include "viewer/preferences/preferenceseditor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/codepage.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/autostart.h"
#include "platform/folders.h"
#include "viewer/preferences/hotkeyshortcut.h"

namespace qvl {
namespace {

constexpr std::int32_t kSmallestFont = 8;
constexpr std::int32_t kLargestFont = 16;
constexpr int kCheatLanguageNotice = 1084;
constexpr int kNextStartNotice = 1183;
// Not translated, as it always was.
constexpr const char* kNoSystemChecked = "At least one system should be selected";
constexpr const char* kBrowserTitle = "Select Browser...";
constexpr unsigned kLastSystemColour = 30;

// 0x00BBGGRR, or one of the system colours 0x80000000 + n.
bool SoundColour(std::uint32_t colour) {
    return (colour & 0xFF000000u) == 0 ||
           ((colour & 0xFFFFFF00u) == 0x80000000u && (colour & 0xFFu) <= kLastSystemColour);
}

// A port as typed: digits only, at most 65535; or nothing.
bool SoundPort(const std::string& port) {
    // The empty case is accepted without conversion. The length and digit tests run before stoul,
    // so it never sees more than five digits or a non-digit. "70000" passes them but fails the
    // 65535 limit.
    return port.empty() ||
           (port.size() <= 5 &&
            std::ranges::all_of(port, [](unsigned char c) { return std::isdigit(c) != 0; }) &&
            std::stoul(port) <= 65535);
}

constexpr int kNotWritable = 1184;

int BrowseTitle(DirectoryField field) {
    switch (field) {
        case DirectoryField::Temp:
            return 1180;
        case DirectoryField::DefaultDestination:
            return 1181;
        case DirectoryField::InstallFiles:
            return 1212;
        case DirectoryField::AltModules:
            break;
    }
    return 1182;
}

// Returns a reference into the settings, so callers both read and assign the field through it;
// AltModules maps to altmoddir.
std::string& HolderOf(Settings& v, DirectoryField field) {
    switch (field) {
        case DirectoryField::Temp:
            return v.tempdir;
        case DirectoryField::DefaultDestination:
            return v.defdestdir;
        case DirectoryField::InstallFiles:
            return v.downldir;
        case DirectoryField::AltModules:
            break;
    }
    return v.altmoddir;
}

}  // namespace

PreferencesEditor::PreferencesEditor(SettingsStore& store, Language& language,
                                     PreferencesPrompter& prompter, PreferencesEffects& effects,
                                     PreferencesMachine machine)
    : store_(store),
      language_(language),
      prompter_(prompter),
      effects_(effects),
      machine_(std::move(machine)) {}

// The repairs come before the save, so the repaired values reach the file.
void PreferencesEditor::Open() {
    UseSoundValues();
    SaveAndRelease();
}

void PreferencesEditor::SaveAndRelease() {
    store_.SaveSettings();
    effects_.RemoveHotkey();
}

void PreferencesEditor::Save() {
    store_.SaveSettings();
}

// Reloading drops every change since the last save. The font is applied again because the setters
// changed the shown text live.
void PreferencesEditor::Abort() {
    store_.LoadSettings();
    effects_.ApplyTextFont();
}

void PreferencesEditor::ReloadDefaults() {
    store_.LoadDefaults();
    SaveAndRelease();
    effects_.ApplyTextFont();
}

// The hotkey removed at opening is registered again here, with whatever code the dialog left.
void PreferencesEditor::Closed() {
    effects_.SettingsChanged();
    effects_.RegisterHotkey();
}

// What a hand-edited or older settings file may hold that the dialog cannot
// show: replaced before the opening writes everything back.
void PreferencesEditor::UseSoundValues() {
    // The defaults are copied once and serve as the fallback for each repaired field. The proxy
    // port, by contrast, is cleared, and cheatlng is clamped into 0..2.
    const Settings defaults = store_.Defaults();
    Settings& v = Values();
    UseSoundFont(v.fixedFont, defaults.fixedFont);
    UseSoundFont(v.propFont, defaults.propFont);
    if (!SoundColour(v.textColour)) {
        v.textColour = defaults.textColour;
    }
    if (!SoundPort(v.proxyport)) {
        v.proxyport.clear();
    }
    if (ShortcutText(v.hk).isEmpty()) {
        v.hk = defaults.hk;
    }
    v.cheatlng = std::clamp(v.cheatlng, 0, 2);
    // The start system as the catalogue settles it: a system shown.
    KeepStartSystemAmong(ShownSystems());
    UseSoundDirectories(defaults);
}

// A face the machine lacks falls back to the default face. The size is clamped to 8..16 points, so
// 20 becomes 16 and 4 becomes 8.
void PreferencesEditor::UseSoundFont(FontSetting& font, const FontSetting& fallback) const {
    if (!machine_.fontInstalled(font.face)) {
        font.face = fallback.face;
    }
    font.size = std::clamp(font.size, kSmallestFont, kLargestFont);
    if (!SoundColour(font.colour)) {
        font.colour = fallback.colour;
    }
}

// A folder the program can use: one that is still to be made, or an existing
// folder it may write to.
bool PreferencesEditor::UsableFolder(const std::string& path) const {
    std::error_code error;
    // An error from exists counts as a missing path, and so as a folder still to be made.
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return true;
    }
    return std::filesystem::is_directory(path, error) && machine_.folderWritable(path);
}

void PreferencesEditor::UseSoundDirectories(const Settings& defaults) {
    Settings& v = Values();
    // An unusable temp folder switches to the system temp folder instead of the default; it is
    // only checked while that option is off.
    if (!v.usewintmp && !UsableFolder(v.tempdir)) {
        v.usewintmp = true;
        v.tempdir = WinTempDirName();
    }
    if (!UsableFolder(v.defdestdir)) {
        v.defdestdir = defaults.defdestdir;
    }
    if (!UsableFolder(v.downldir)) {
        v.downldir = defaults.downldir;
    }
    // Modules are only read from it, so a CD is fine; a file is not.
    std::error_code error;
    if (std::filesystem::exists(v.altmoddir, error) &&
        !std::filesystem::is_directory(v.altmoddir, error)) {
        v.altmoddir.clear();
    }
}

void PreferencesEditor::SetFixedFace(const std::string& face) {
    Values().fixedFont.face = face;
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetPropFace(const std::string& face) {
    Values().propFont.face = face;
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetFixedSize(std::int32_t points) {
    // Clamped like stored sizes, so the dialog never holds a size that UseSoundFont would change.
    Values().fixedFont.size = std::clamp(points, kSmallestFont, kLargestFont);
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetPropSize(std::int32_t points) {
    Values().propFont.size = std::clamp(points, kSmallestFont, kLargestFont);
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetFontColour(std::uint32_t colour) {
    // One colour serves both fonts.
    Values().fixedFont.colour = colour;
    Values().propFont.colour = colour;
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetBackground(std::uint32_t colour) {
    Values().textColour = colour;
    effects_.ApplyTextFont();
}

void PreferencesEditor::SetUseWinTemp(bool on) {
    Values().usewintmp = on;
    // Turning the option off keeps the last path in tempdir.
    if (on) {
        Values().tempdir = WinTempDirName();
    }
}

std::string PreferencesEditor::Directory(DirectoryField field) const {
    // Returned by value, so the caller cannot change the setting through it.
    return HolderOf(store_.Values(), field);
}

// Files are put into these folders, so one this user cannot write to is
// refused as well.
bool PreferencesEditor::Accepted(std::string& path) {
    // CheckDir hands the path back with its trailing slash, and that form is what gets stored.
    if (!CheckDir(path, prompter_, language_, machine_.freeSpace)) {
        return false;
    }
    if (!path.empty() && !machine_.folderWritable(path)) {
        prompter_.ShowError(language_.LangFormat(kNotWritable, AnsiFromUtf8(path)));
        return false;
    }
    return true;
}

// Always returns the field as it stands after the attempt, so after a refusal the dialog shows the
// previous folder again. For example, a typed temp folder "/tmp/x" that is accepted is stored as
// "/tmp/x/", and usewintmp is switched off.
std::string PreferencesEditor::LeaveDirectory(DirectoryField field, const std::string& text) {
    std::string path = text;
    if (field == DirectoryField::AltModules) {
        // Only read from, so it is taken as it stands.
        HolderOf(Values(), field) = path.empty() ? path : WithTrailingSlash(path);
    } else if (Accepted(path)) {
        HolderOf(Values(), field) = path;
        if (field == DirectoryField::Temp) {
            Values().usewintmp = false;
        }
    }
    return HolderOf(Values(), field);
}

std::string PreferencesEditor::BrowseDirectory(DirectoryField field) {
    std::string path = prompter_.BrowseFolder(language_.LangText(BrowseTitle(field)));
    // An empty choice leaves the field unchanged.
    if (path.empty()) {
        return HolderOf(Values(), field);
    }
    return LeaveDirectory(field, path);
}

void PreferencesEditor::BrowseBrowser() {
    const std::string program = prompter_.BrowseProgram(kBrowserTitle);
    // A chosen program also clears sbrowser; an empty choice leaves both fields as they were.
    if (!program.empty()) {
        Values().browser = program;
        Values().sbrowser = false;
    }
}

void PreferencesEditor::SetSystray(bool on) {
    Values().systray = on;
    // The icon comes and goes only with the next start.
    if (!(effects_.TrayShown() && on)) {
        prompter_.ShowMessage(language_.LangText(kNextStartNotice));
    }
}

bool PreferencesEditor::LeaveLoadstart(bool on) {
    Values().loadstart = on;
    // If updating autostart fails, the error is shown and the flag is reset to what
    // AutostartEnabled reports, so the returned value follows that.
    try {
        store_.UpdateAutostart();
    } catch (const IoError& error) {
        prompter_.ShowError(AnsiFromUtf8(error.what()));
        Values().loadstart = AutostartEnabled();
    }
    return Values().loadstart;
}

void PreferencesEditor::SetCheatLanguage(std::int32_t index) {
    Values().cheatlng = std::clamp(index, 0, 2);
    // At a first start the notice is not shown.
    if (!firstStart_) {
        prompter_.ShowMessage(language_.LangText(kCheatLanguageNotice));
    }
}

void PreferencesEditor::ChooseInterfaceLanguage(int index) {
    const std::vector<lngrec>& table = language_.Table();
    // An index outside the table skips loading, and a failed load is only reported; ApplyLanguage
    // runs in every case.
    if (index >= 0 && static_cast<std::size_t>(index) < table.size()) {
        try {
            language_.LoadLanguage(table[index].fileName);
        } catch (const IoError& error) {
            prompter_.ShowError(AnsiFromUtf8(error.what()));
        }
    }
    effects_.ApplyLanguage();
}

std::vector<std::string> PreferencesEditor::ShownSystems() const {
    std::vector<std::string> names;
    for (const SystemChoice& row : store_.Values().showsys) {
        if (row.checked) {
            names.push_back(row.name);
        }
    }
    return names;
}

void PreferencesEditor::KeepStartSystemAmong(const std::vector<std::string>& names) {
    // With no shown system, startsys stays as it is. Otherwise a start system not among them is
    // replaced by the first one in showsys order.
    if (!names.empty() && std::ranges::find(names, Values().startsys) == names.end()) {
        Values().startsys = names.front();
    }
}

std::vector<std::string> PreferencesEditor::RebuildStartSystems() {
    const std::vector<std::string> names = ShownSystems();
    // The warning does not stop the empty list from being returned.
    if (names.empty()) {
        prompter_.ShowMessage(kNoSystemChecked);
    }
    KeepStartSystemAmong(names);
    return names;
}

}  // namespace qvl
