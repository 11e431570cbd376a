/*
 * Loads, saves and resets the viewer's settings in the registry key through one Registry handle
 * held for the store's life. The public operations open the settings key and then go through small
 * Read and Write helpers, which assume the key is open. Defaults() builds per-machine fallbacks
 * from the context. LoadSettings, SaveSettings and LoadDefaults share the kFlags table, so the
 * plain check boxes are handled alike in all three. Texts from the database cross the registry as
 * UTF-8 and are held in Values() as Windows-1252.
 */
#include "viewer/preferences/settingsstore.h"

#include <algorithm>
#include <charconv>

#include "common/codepage.h"
#include "common/paths.h"
#include "platform/autostart.h"
#include "platform/folders.h"

namespace qvl {
namespace {

constexpr std::string_view kFixedPrefix = "TextFixedFont";
constexpr std::string_view kPropPrefix = "TextPropFont";
constexpr std::string_view kTopicWindowPrefix = "TopicWindow";

// Builds a value name from a prefix and a suffix: "TextFixedFont" and "Size" give
// "TextFixedFontSize".
std::string Cat(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}

// The check boxes of the dialog that are kept as plain flags, in the order
// they are saved.
struct FlagValue {
    const char* name;
    bool Settings::*member;
};
// A flag added here is loaded, saved and reset without any change to LoadSettings, SaveSettings or
// LoadDefaults.
constexpr FlagValue kFlags[] = {
    {"ToolBar", &Settings::toolbar},         {"SavePos", &Settings::savepos},
    {"MinToSysTray", &Settings::systray},    {"ShowAbout", &Settings::showabout},
    {"AutoTab", &Settings::autotab},         {"AutoCheck", &Settings::autocheck},
    {"TextFocus", &Settings::textfocus},     {"ToolbarImg", &Settings::toolbarimg},
    {"UseDefBrowser", &Settings::sbrowser},  {"LargePrintOut", &Settings::largeprintout},
    {"DisableCredits", &Settings::discredz}, {"UseHotkey", &Settings::hotkey},
    {"ShowHints", &Settings::showhints},
};

}  // namespace

SettingsStore::SettingsStore(SettingsContext context, const Language& language, Prompter& prompter,
                             SettingsWindows& windows)
    : context_(std::move(context)),
      language_(language),
      prompter_(prompter),
      windows_(windows),
      registry_(RegistryRoot::CurrentUser) {
    // Defaults() appends folder names straight to programDir, so it needs the trailing slash: a
    // programDir of C:/QVL gives C:/QVL/Download/.
    context_.programDir = WithTrailingSlash(context_.programDir);
}

// Values the load falls back to: the defaults as LoadDefaults makes them.
Settings SettingsStore::Defaults() const {
    Settings defaults;
    // Screens narrower than 1024 get the narrow fixed family at 8 points and the proportional one
    // at 9; wider ones get 9 and 12.
    const bool narrow = context_.screenWidth < 1024;
    defaults.fixedFont = {narrow ? context_.narrowFixedFamily : context_.fixedFamily,
                          narrow ? 8 : 9, kWindowTextColour};
    defaults.propFont = {context_.proportionalFamily, narrow ? 9 : 12, kWindowTextColour};
    // When userFilesDir is set, it replaces the program folder as the base of both folders.
    const std::string& base =
        context_.userFilesDir.empty() ? context_.programDir : context_.userFilesDir;
    defaults.downldir = base + "Download/";
    defaults.defdestdir = base + "QVL_OUT/";
    return defaults;
}

std::string SettingsStore::DownloadFolder() const {
    // An empty setting means the per-machine default, not the folder the program runs in.
    return values_.downldir.empty() ? Defaults().downldir : values_.downldir;
}

void SettingsStore::FirstStartCheck(std::string_view firstArgument) {
    registry_.OpenKey(kSettingsKey, true);
    // The window fills the screen but for a margin, on every start; a saved
    // position replaces this when the settings are loaded.
    WindowGeometry& window = values_.window;
    // On a 1024 by 768 screen: height 718, width 984, top (768-718)/2-10 = 15, left 20.
    window.height = context_.screenHeight - 50;
    window.width = context_.screenWidth - 40;
    window.top = (context_.screenHeight - window.height) / 2 - 10;
    window.left = (context_.screenWidth - window.width) / 2;

    const std::string version = ReadText("Version");
    // With a matching version and no /SETUP, only the placement is set here and the stored
    // settings are left for LoadSettings.
    if (version == kSettingsVersion && firstArgument != "/SETUP") {
        registry_.CloseKey();
        return;
    }
    // The alternative module folder is read before the reset, and LoadDefaults leaves altmoddir
    // alone, so it survives a first start.
    values_.altmoddir = ReadText("AltModDir");
    // A /SETUP start with the current version resets without the notice; only a version mismatch
    // shows it.
    if (version != kSettingsVersion) {
        prompter_.ShowInformation(language_.LangText(1019));
    }
    registry_.CloseKey();
    LoadDefaults();
    windows_.ShowFirstStartDialog();
}

void SettingsStore::LoadDefaults() {
    const Settings defaults = Defaults();
    Settings& v = values_;
    // Only the values the dialog edits are reset; proxy, module folder, window placement, history
    // and autostart keep what they hold.
    v.startsys = defaults.startsys;
    v.usewintmp = true;
    // usewintmp is on after the reset, so the temporary folder is the system's.
    v.tempdir = WinTempDirName();
    v.downldir = defaults.downldir;
    v.defdestdir = defaults.defdestdir;
    v.browser.clear();
    for (const FlagValue& flag : kFlags) {
        v.*flag.member = defaults.*flag.member;
    }
    v.resume = defaults.resume;
    v.cheatlng = defaults.cheatlng;
    v.hk = defaults.hk;
    v.splitter = defaults.splitter;
    v.textColour = defaults.textColour;
    v.fixedFont = defaults.fixedFont;
    v.propFont = defaults.propFont;
    windows_.ApplyLanguage();
}

void SettingsStore::LoadSettings() {
    const Settings defaults = Defaults();
    Settings& v = values_;
    // Taken from the autostart entry itself and not from the key, so the flag matches whether the
    // entry exists.
    v.loadstart = AutostartEnabled();
    registry_.OpenKey(kSettingsKey, true);

    v.altmoddir = ReadText("AltModDir");
    v.startsys = AnsiFromUtf8(ReadText("StartSys"));
    for (const FlagValue& flag : kFlags) {
        v.*flag.member = ReadFlag(flag.name, defaults.*flag.member);
    }
    v.proxyadr = ReadText("ProxyAdr");
    v.proxyport = ReadText("ProxyPort");
    v.useproxy = ReadText("UseProxy") == "true";
    v.resume = ReadFlag("Resume", defaults.resume);
    v.cheatlng = ReadNumber("CheatLanguage", defaults.cheatlng);
    // An out-of-range cheat language, such as 5 written from outside, falls back to the default 0.
    if (v.cheatlng < 0 || v.cheatlng > 2) {
        v.cheatlng = defaults.cheatlng;
    }
    v.browser = ReadText("Browser");
    v.hk = ReadNumber("Hotkey_VK", defaults.hk);
    v.onTop = ReadFlag("OnTop", defaults.onTop);
    v.rolled = ReadFlag("Rolled", defaults.rolled);
    v.orgHeight = ReadNumber("OrgHeight", defaults.orgHeight);
    // Colours are stored as signed integers. The casts keep the bit pattern, so a system colour
    // such as 0x80000008 comes back unchanged.
    v.textColour = static_cast<std::uint32_t>(
        ReadNumber("TextColour", static_cast<std::int32_t>(defaults.textColour)));
    ReadFont(kFixedPrefix, defaults.fixedFont, v.fixedFont);
    ReadFont(kPropPrefix, defaults.propFont, v.propFont);
    v.defdestdir = ReadText("DefDestDir");
    v.downldir = ReadText("DownloadDir");
    v.tempdir = ReadText("TempDir");
    v.usewintmp = ReadFlag("UseWindowsTemp", defaults.usewintmp);
    // While the system temporary folder is in use, the stored TempDir is replaced.
    if (v.usewintmp) {
        v.tempdir = WinTempDirName();
    }
    // Each placement value falls back to what the window already holds, which FirstStartCheck
    // computed from the screen.
    if (v.savepos) {
        v.window.maximized = ReadFlag("Maximized", v.window.maximized);
        v.window.left = ReadNumber("mainx", v.window.left);
        v.window.top = ReadNumber("mainy", v.window.top);
        v.window.width = ReadNumber("mainw", v.window.width);
        v.window.height = ReadNumber("mainh", v.window.height);
        v.splitter = ReadNumber("Splitter", v.splitter);
    }
    // The topic window's placement is read whether or not savepos is on.
    ReadPlacement(kTopicWindowPrefix, v.topicWindow);
    // Uses ReadString directly, so only an absent value falls back to the built-in password.
    v.archivePassword = registry_.ReadString("ArchivePassword").value_or(kDefaultArchivePassword);
    ReadAddresses();
    ReadHistory();
    windows_.ApplyLanguage();
}

void SettingsStore::ReadAddresses() {
    const MakerAddresses defaults;
    MakerAddresses& a = values_.addresses;
    a.cgiServer = registry_.ReadString("CgiServer").value_or(defaults.cgiServer);
    a.webSite = registry_.ReadString("WebSite").value_or(defaults.webSite);
    a.contactMail = registry_.ReadString("ContactMail").value_or(defaults.contactMail);
    a.patchesSite = registry_.ReadString("PatchesSite").value_or(defaults.patchesSite);
    a.updateServer = registry_.ReadString("UpdateServer").value_or(defaults.updateServer);
}

void SettingsStore::ReadFont(std::string_view prefix, const FontSetting& fallback,
                             FontSetting& font) const {
    // The base font stands in for a face that is not stored.
    font.face = ReadText(Cat(prefix, "Name"));
    if (font.face.empty()) {
        font.face = context_.fixedFamily;
    }
    font.colour = static_cast<std::uint32_t>(
        ReadNumber(Cat(prefix, "Colour"), static_cast<std::int32_t>(fallback.colour)));
    font.size = ReadNumber(Cat(prefix, "Size"), fallback.size);
}

void SettingsStore::ReadHistory() {
    const std::string countText = ReadText("HistoryCount");
    if (countText.empty()) {
        return;
    }
    int count = 0;
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // A count such as "12x" fails the end check and leaves the history as it is, as an empty count
    // does above.
    if (error != std::errc() || end != countText.data() + countText.size()) {
        return;  // not a number: the history stays as it is
    }
    // A count changed from outside must not make us read millions of values.
    const int stored = static_cast<int>(registry_.ValueNames().size());
    values_.history.clear();
    // The count is capped by the number of values in the key: a count of 5 in a key with 40 values
    // reads History0 to History4, and a negative count reads none.
    for (int i = 0; i < std::min(count, stored); ++i) {
        values_.history.push_back(AnsiFromUtf8(ReadText("History" + std::to_string(i))));
    }
}

void SettingsStore::SaveSettings() {
    const Settings& v = values_;
    registry_.OpenKey(kSettingsKey, true);
    WriteSystemList("Upd", v.updsys);
    WriteSystemList("Show", v.showsys);
    registry_.WriteString("ProxyAdr", v.proxyadr);
    registry_.WriteString("ProxyPort", v.proxyport);
    // UseProxy is kept as the word "true" or "false", which LoadSettings compares against.
    WriteWordFlag("UseProxy", v.useproxy);
    WriteFlag("Resume", v.resume);
    registry_.WriteString("AltModDir", v.altmoddir);
    // Storing the current version is what lets the next FirstStartCheck skip the first-start
    // dialog.
    registry_.WriteString("Version", kSettingsVersion);
    registry_.WriteString("StartSys", Utf8FromAnsi(v.startsys));
    for (const FlagValue& flag : kFlags) {
        WriteFlag(flag.name, v.*flag.member);
    }
    registry_.WriteInteger("Hotkey_VK", v.hk);
    registry_.WriteString("Browser", v.browser);
    registry_.WriteInteger("CheatLanguage", v.cheatlng);
    // The language module is written here, but LoadSettings does not read it back.
    registry_.WriteString("Language-Module", language_.CurrentFile());
    registry_.WriteInteger("TextColour", static_cast<std::int32_t>(v.textColour));
    WriteFont(kFixedPrefix, v.fixedFont);
    WriteFont(kPropPrefix, v.propFont);
    registry_.WriteString("DefDestDir", v.defdestdir);
    registry_.WriteString("TempDir", v.tempdir);
    registry_.WriteString("DownloadDir", v.downldir);
    WriteFlag("UseWindowsTemp", v.usewintmp);
    WriteFlag("OnTop", v.onTop);
    WriteFlag("Rolled", v.rolled);
    registry_.WriteInteger("OrgHeight", v.orgHeight);
    // The history is written inside this group, so it is not saved while savepos is off.
    if (v.savepos) {
        SaveWindowGroup();
    }
    WritePlacement(kTopicWindowPrefix, v.topicWindow);
    registry_.CloseKey();
}

void SettingsStore::SaveWindowGroup() {
    const Settings& v = values_;
    WriteFlag("Maximized", v.window.maximized);
    registry_.WriteInteger("mainx", v.window.left);
    registry_.WriteInteger("mainy", v.window.top);
    registry_.WriteInteger("mainw", v.window.width);
    registry_.WriteInteger("mainh", v.window.height);
    registry_.WriteInteger("Splitter", v.splitter);
    // The history is stored as a count plus History0 to History(n-1) in UTF-8, the form
    // ReadHistory reads.
    registry_.WriteString("HistoryCount", std::to_string(v.history.size()));
    for (std::size_t i = 0; i < v.history.size(); ++i) {
        registry_.WriteString("History" + std::to_string(i), Utf8FromAnsi(v.history[i]));
    }
}

void SettingsStore::ReadPlacement(std::string_view prefix, WindowGeometry& placement) const {
    placement.left = ReadNumber(Cat(prefix, "Left"), placement.left);
    placement.top = ReadNumber(Cat(prefix, "Top"), placement.top);
    placement.width = ReadNumber(Cat(prefix, "Width"), placement.width);
    placement.height = ReadNumber(Cat(prefix, "Height"), placement.height);
    placement.maximized = ReadFlag(Cat(prefix, "Maximized"), placement.maximized);
}

void SettingsStore::WritePlacement(std::string_view prefix, const WindowGeometry& placement) {
    if (placement.width <= 0 || placement.height <= 0) {
        return;  // never placed: nothing to keep
    }
    registry_.WriteInteger(Cat(prefix, "Left"), placement.left);
    registry_.WriteInteger(Cat(prefix, "Top"), placement.top);
    registry_.WriteInteger(Cat(prefix, "Width"), placement.width);
    registry_.WriteInteger(Cat(prefix, "Height"), placement.height);
    WriteFlag(Cat(prefix, "Maximized"), placement.maximized);
}

void SettingsStore::WriteFont(std::string_view prefix, const FontSetting& font) {
    registry_.WriteInteger(Cat(prefix, "Colour"), static_cast<std::int32_t>(font.colour));
    registry_.WriteInteger(Cat(prefix, "Size"), font.size);
    registry_.WriteString(Cat(prefix, "Name"), font.face);
}

void SettingsStore::UpdateAutostart() {
    SetAutostart(registry_, context_.programDir, values_.loadstart);
}

SystemChecks SettingsStore::ReadSystemChecks(const std::string& systemName) {
    registry_.OpenKey(kSettingsKey, true);
    // Value names use the UTF-8 form of the name, as WriteSystemList writes them, so each system
    // finds its own marks.
    const std::string name = Utf8FromAnsi(systemName);
    SystemChecks checks{systemName, ReadText("Show" + name) != "false",
                        ReadText("Upd" + name) != "false"};
    registry_.CloseKey();
    return checks;
}

void SettingsStore::TakeSystemLists(const SystemsCatalogue& catalogue) {
    // The vectors are copied, so later changes to the catalogue do not reach the next save.
    values_.updsys = catalogue.updsys;
    values_.showsys = catalogue.showsys;
}

bool SettingsStore::ReadFlag(std::string_view name, bool fallback) const {
    const std::optional<std::int32_t> value = registry_.ReadInteger(name);
    // Any nonzero integer reads as on; WriteFlag stores 1 and 0.
    return value ? *value != 0 : fallback;
}

std::int32_t SettingsStore::ReadNumber(std::string_view name, std::int32_t fallback) const {
    return registry_.ReadInteger(name).value_or(fallback);
}

std::string SettingsStore::ReadText(std::string_view name) const {
    // A missing text and an empty one read alike here.
    return registry_.ReadString(name).value_or("");
}

void SettingsStore::WriteFlag(std::string_view name, bool on) {
    registry_.WriteInteger(name, on ? 1 : 0);
}

void SettingsStore::WriteWordFlag(std::string_view name, bool on) {
    registry_.WriteString(name, on ? "true" : "false");
}

void SettingsStore::WriteSystemList(std::string_view prefix,
                                    const std::vector<SystemChoice>& rows) {
    for (const SystemChoice& row : rows) {
        // Each row becomes a value such as "ShowPC" holding "true" or "false", which
        // ReadSystemChecks reads back.
        WriteWordFlag(Cat(prefix, Utf8FromAnsi(row.name)), row.checked);
    }
}

}  // namespace qvl
