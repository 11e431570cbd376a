/*
 * Tests PreferencesEditor, which edits a SettingsStore's values while the preferences dialog is
 * open and decides what is stored for the next start. The fixture builds an isolated home, English
 * and German language modules, and a store holding three shown systems and its defaults. It also
 * builds an editor whose machine queries are replaced: free space returns free_, a font exists
 * unless it is named "No Such Font", and a folder is writable unless "locked" is in its path. The
 * tests check in-memory values through V() and stored ones through Stored().
 */
#include "viewer/preferences/preferenceseditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/autostart.h"
#include "platform/folders.h"
#include "platform/isolatedhome.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

// Exactly the minimum the folder checks accept, so "enough" is also the boundary.
constexpr std::uint64_t kEnough = kMinFreeSpace;

// The store needs windows to call, and here both calls do nothing.
class NoWindows : public SettingsWindows {
  public:
    void ShowFirstStartDialog() override {}
    void ApplyLanguage() override {}
};

// The boxes of the preferences, answered from a script.
class ScriptedPreferencesPrompter : public test::ScriptedBoxes<PreferencesPrompter> {
  public:
    // These are returned by the browse calls. An empty pick leaves the field as it was, as the
    // browse tests show.
    std::string pickedFolder;
    std::string pickedProgram;
    // Holds the title of each browse, so tests can check which language text was shown.
    std::vector<std::string> titles;
    std::vector<std::string> messages;

    std::string BrowseFolder(const std::string& title) override {
        titles.push_back(title);
        return pickedFolder;
    }
    std::string BrowseProgram(const std::string& title) override {
        titles.push_back(title);
        return pickedProgram;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// What reached the other windows, in order.
class RecordingEffects : public PreferencesEffects {
  public:
    // Names of the effects in the order they were called.
    std::vector<std::string> done;
    bool trayShown = false;

    void ApplyTextFont() override { done.push_back("font"); }
    void ApplyLanguage() override { done.push_back("language"); }
    void SettingsChanged() override { done.push_back("settings"); }
    void RemoveHotkey() override { done.push_back("hkremove"); }
    void RegisterHotkey() override { done.push_back("hkregister"); }
    // Lets a test decide whether the tray icon counts as shown.
    bool TrayShown() const override { return trayShown; }
};

class PreferencesEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        modules_.Write("lang_eng.qvm",
                       {"VERSION=1.42", "LANGUAGE=English", "1084=Next game", "1176=Create %s?",
                        "1177=Cannot create %s", "1178=No room for %s", "1180=Pick temp",
                        "1181=Pick destination", "1182=Pick modules", "1183=Next start",
                        "1184=Cannot write %s", "1212=Pick install files"});
        modules_.Write("lang_ger.qvm", {"VERSION=1.42", "LANGUAGE=Deutsch", "1084=Naechstes"});
        language_.FindLanguageModules({"lang_eng.qvm", false});
        SettingsContext context;
        context.programDir = home_.Root() + "/program/";
        context.fixedFamily = "Fixed Face";
        context.proportionalFamily = "Prop Face";
        store_ = std::make_unique<SettingsStore>(context, language_, prompter_, windows_);
        store_->Values().showsys = {{"PC", "PC games"}, {"PSX", "PlayStation"}, {"N64", "N64"}};
        store_->LoadDefaults();
        editor_ = std::make_unique<PreferencesEditor>(
            *store_, language_, prompter_, effects_,
            PreferencesMachine{[this](const std::string& path) {
                                   measured_.push_back(path);
                                   return std::optional<std::uint64_t>(free_);
                               },
                               [](const std::string& face) { return face != "No Such Font"; },
                               // Folders named so stand for those this user may not write.
                               [](const std::string& folder) {
                                   return folder.find("locked") == std::string::npos;
                               }});
        work_ = home_.Root() + "/work/";
        fs::create_directories(work_);
    }

    Settings& V() { return store_->Values(); }
    // Reads the value straight from the settings key, so tests see what was written for the next
    // start rather than the in-memory value. Gives nullopt when the value was never written.
    std::optional<RegistryValue> Stored(const std::string& name) {
        Registry registry;
        registry.OpenKey(kSettingsKey, false);
        return registry.ReadValue(name);
    }

    test::IsolatedHome home_;
    test::LanguageFolder modules_;
    Language language_{modules_.Path()};
    ScriptedPreferencesPrompter prompter_;
    NoWindows windows_;
    RecordingEffects effects_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<PreferencesEditor> editor_;
    std::uint64_t free_ = kEnough;
    std::vector<std::string> measured_;
    std::string work_;
};

// Save writes the edits, and Abort puts back the values the editor opened with, both in memory and
// stored: font size 9 and tool bar on. ReloadDefaults makes the defaults the values a later Abort
// returns to, so the saved 14 is not restored.
TEST_F(PreferencesEditorTest, SaveAbortAndDefaultsDecideWhatTheNextStartSees) {
    struct Case {
        const char* name;
        std::function<void(PreferencesEditor&)> edit;
        std::int32_t fixedSize;  // as stored and as held afterwards
        std::int32_t toolbar;
    } cases[] = {
        {"save keeps the edits",
         [](PreferencesEditor& e) {
             e.SetFixedSize(14);
             e.Values().toolbar = false;
             e.Save();
         },
         14, 0},
        {"abort returns to the opening",
         [](PreferencesEditor& e) {
             e.SetFixedSize(14);
             e.Values().toolbar = false;
             e.Abort();
         },
         9, 1},
        {"defaults then abort keep the defaults",
         [](PreferencesEditor& e) {
             e.SetFixedSize(14);
             e.Values().toolbar = false;
             e.Save();
             e.Open();
             e.ReloadDefaults();
             e.Abort();
         },
         9, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults with the editor freshly opened.
        store_->LoadDefaults();
        editor_->Open();
        c.edit(*editor_);
        EXPECT_EQ(V().fixedFont.size, c.fixedSize) << c.name;
        EXPECT_EQ(V().toolbar, c.toolbar != 0) << c.name;
        EXPECT_EQ(Stored("TextFixedFontSize"), RegistryValue::Number(c.fixedSize)) << c.name;
        EXPECT_EQ(Stored("ToolBar"), RegistryValue::Number(c.toolbar)) << c.name;
    }
}

// Autostart and interface language take effect at once and Abort does not undo them. The
// proportional font size does go back from 15 to 12.
TEST_F(PreferencesEditorTest, AbortLeavesTheAutostartEntryAndTheLanguageAsLastChosen) {
    editor_->Open();
    // Clears what Open caused, so only the effects of the edits are compared.
    effects_.done.clear();
    EXPECT_TRUE(editor_->LeaveLoadstart(true));
    editor_->ChooseInterfaceLanguage(1);
    editor_->SetPropSize(15);
    editor_->Abort();
    EXPECT_TRUE(AutostartEnabled());
    EXPECT_TRUE(V().loadstart);
    EXPECT_EQ(language_.CurrentName(), "Deutsch");
    EXPECT_EQ(V().propFont.size, 12);
    // The fonts went live, then came back with the abort.
    EXPECT_EQ(effects_.done, (std::vector<std::string>{"language", "font", "font"}));
    editor_->Save();
    // Saving stores the module chosen at index 1 under its file name in capitals.
    EXPECT_EQ(Stored("Language-Module"), RegistryValue::String("LANG_GER.QVM"));
}

TEST_F(PreferencesEditorTest, TheHotkeyIsReleasedWhileTheDialogIsOpen) {
    editor_->Open();
    // Open releases the hotkey while the dialog is open. Closed announces the changed settings
    // first and then registers the hotkey again.
    EXPECT_EQ(effects_.done, std::vector<std::string>{"hkremove"});
    editor_->Closed();
    EXPECT_EQ(effects_.done, (std::vector<std::string>{"hkremove", "settings", "hkregister"}));
}

TEST_F(PreferencesEditorTest, TheCheatLanguageNoticeComesOnlyAfterAFirstStart) {
    for (const bool firstStart : {true, false}) {
        prompter_.messages.clear();
        // The notice comes only when firstStart is false, and the cheat language is set either
        // way.
        editor_->SetFirstStart(firstStart);
        editor_->SetCheatLanguage(1);
        EXPECT_EQ(V().cheatlng, 1);
        EXPECT_EQ(prompter_.messages.size(), firstStart ? 0u : 1u) << firstStart;
    }
}

// One notice comes in every case except a shown icon that stays on.
TEST_F(PreferencesEditorTest, TheTrayNoticeComesUnlessTheIconIsShownAndStaysOn) {
    struct Case {
        bool trayShown;
        bool on;
        bool notice;
    } cases[] = {
        {false, true, true}, {true, false, true}, {true, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        prompter_.messages.clear();
        effects_.trayShown = c.trayShown;
        editor_->SetSystray(c.on);
        EXPECT_EQ(V().systray, c.on);
        EXPECT_EQ(prompter_.messages,
                  c.notice ? std::vector<std::string>{"Next start"} : std::vector<std::string>{})
            << c.trayShown << c.on;
    }
}

// Leaving a folder field checks what was typed. A refused value brings the old folder back, and
// the setting always holds what is shown.
TEST_F(PreferencesEditorTest, LeavingAFolderFieldChecksIt) {
    const std::string winTemp = WinTempDir();  // made, so it exists
    std::ofstream(work_ + "file") << "in the way";
    fs::create_directory(work_ + "locked");
    fs::create_directory(work_ + "old");
    // With one byte under kMinFreeSpace, the destination falls back to old/ with one error, while
    // exactly kMinFreeSpace keeps work_. Leaving the temporary field, even with the folder it
    // already had, turns the system temporary folder off. The module folder gets a slash and no
    // space check, even with zero free.
    struct Case {
        const char* name;
        DirectoryField field;
        std::string typed;
        std::uint64_t free;
        std::deque<bool> answers;
        std::string shown;  // and held by the setting
        bool usewintmp;
        std::size_t errors;
    } cases[] = {
        {"tabbing through the temporary folder",
         DirectoryField::Temp,
         winTemp,
         kEnough,
         {},
         winTemp,
         false,
         0},
        {"one byte short",
         DirectoryField::DefaultDestination,
         work_,
         kMinFreeSpace - 1,
         {},
         work_ + "old/",
         true,
         1},
        {"just enough",
         DirectoryField::DefaultDestination,
         work_,
         kMinFreeSpace,
         {},
         work_,
         true,
         0},
        {"a new folder refused",
         DirectoryField::InstallFiles,
         work_ + "new",
         kEnough,
         {false},
         work_ + "old/",
         true,
         0},
        {"a new folder made",
         DirectoryField::InstallFiles,
         work_ + "made",
         kEnough,
         {true},
         work_ + "made/",
         true,
         0},
        {"a file",
         DirectoryField::InstallFiles,
         work_ + "file",
         kEnough,
         {true},
         work_ + "old/",
         true,
         1},
        {"a folder nobody may write to",
         DirectoryField::DefaultDestination,
         work_ + "locked",
         kEnough,
         {},
         work_ + "old/",
         true,
         1},
        {"empty with room", DirectoryField::DefaultDestination, "", kEnough, {}, "", true, 0},
        {"module folder unchecked",
         DirectoryField::AltModules,
         work_ + "nowhere",
         0,
         {},
         work_ + "nowhere/",
         true,
         0},
    };
    // Each case starts from the same settings: the system temporary folder on, and every other
    // folder at old/.
    for (const Case& c : cases) {
        V().usewintmp = true;
        V().tempdir = winTemp;
        V().defdestdir = V().downldir = V().altmoddir = work_ + "old/";
        prompter_.errors.clear();
        prompter_.answers = c.answers;
        free_ = c.free;
        // LeaveDirectory returns the text to show, which must match what the field now holds.
        EXPECT_EQ(editor_->LeaveDirectory(c.field, c.typed), c.shown) << c.name;
        EXPECT_EQ(editor_->Directory(c.field), c.shown) << c.name;
        EXPECT_EQ(V().usewintmp, c.usewintmp) << c.name;
        EXPECT_EQ(prompter_.errors.size(), c.errors) << c.name;
        // Every scripted answer must have been used, so each expected question was asked.
        EXPECT_TRUE(prompter_.answers.empty()) << c.name;
    }
    // Only the folder the user agreed to was created. The refused one was not.
    EXPECT_TRUE(fs::is_directory(work_ + "made"));
    EXPECT_FALSE(fs::exists(work_ + "new"));
}

TEST_F(PreferencesEditorTest, TheSystemTemporaryFolderComesBackOnlyWhenTurnedOn) {
    // Turning the system folder off keeps the folder set before, and turning it on puts
    // WinTempDirName in. Turning it off again keeps that name rather than returning to work_.
    V().tempdir = work_;
    editor_->SetUseWinTemp(false);
    EXPECT_EQ(V().tempdir, work_);
    editor_->SetUseWinTemp(true);
    EXPECT_EQ(V().tempdir, WinTempDirName());
    EXPECT_TRUE(V().usewintmp);
    editor_->SetUseWinTemp(false);
    EXPECT_EQ(V().tempdir, WinTempDirName());
    EXPECT_FALSE(V().usewintmp);
}

// An empty pick keeps the old folder, and picking a temporary folder turns the system one off. A
// destination on a file system with no free space is refused. The module folder takes a pick even
// with no free space and gains a slash.
TEST_F(PreferencesEditorTest, BrowsingForAFolder) {
    struct Case {
        DirectoryField field;
        std::string picked;
        std::uint64_t free;
        std::string title;
        std::string shown;
        bool usewintmp;
    } cases[] = {
        {DirectoryField::InstallFiles, "", kEnough, "Pick install files", work_ + "old/", true},
        {DirectoryField::Temp, work_, kEnough, "Pick temp", work_, false},
        {DirectoryField::DefaultDestination, work_, 0, "Pick destination", work_ + "old/", true},
        {DirectoryField::AltModules, work_ + "cd", 0, "Pick modules", work_ + "cd/", true},
    };
    for (const Case& c : cases) {
        V().usewintmp = true;
        V().tempdir = V().defdestdir = V().downldir = V().altmoddir = work_ + "old/";
        prompter_.titles.clear();
        prompter_.pickedFolder = c.picked;
        free_ = c.free;
        EXPECT_EQ(editor_->BrowseDirectory(c.field), c.shown) << c.title;
        EXPECT_EQ(editor_->Directory(c.field), c.shown) << c.title;
        EXPECT_EQ(prompter_.titles, std::vector<std::string>{c.title});
        EXPECT_EQ(V().usewintmp, c.usewintmp) << c.title;
    }
}

TEST_F(PreferencesEditorTest, ChoosingABrowserProgramTurnsTheDefaultBrowserOff) {
    // An empty pick leaves the default browser on.
    editor_->BrowseBrowser();
    EXPECT_TRUE(V().sbrowser);
    prompter_.pickedProgram = "/usr/bin/lynx";
    editor_->BrowseBrowser();
    EXPECT_FALSE(V().sbrowser);
    EXPECT_EQ(V().browser, "/usr/bin/lynx");
}

// Rebuilding offers only the checked systems, in their order. A start system no longer offered
// falls back to the first one offered. With none checked, a warning comes and the start system
// stays as it was.
TEST_F(PreferencesEditorTest, TheStartSystemsFollowTheShownSystems) {
    struct Case {
        std::vector<bool> shown;  // PC, PSX, N64
        std::string startsys;
        std::vector<std::string> offered;
        std::string startsysAfter;
        std::size_t warnings;
    } cases[] = {
        {{true, true, true}, "PSX", {"PC", "PSX", "N64"}, "PSX", 0},
        {{true, false, true}, "PSX", {"PC", "N64"}, "PC", 0},
        {{false, false, true}, "Amiga", {"N64"}, "N64", 0},
        {{false, false, false}, "PSX", {}, "PSX", 1},
    };
    for (const Case& c : cases) {
        prompter_.messages.clear();
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            // The indexes follow the showsys order set in SetUp: PC, PSX, N64.
            V().showsys[i].checked = c.shown[i];
        }
        V().startsys = c.startsys;
        EXPECT_EQ(editor_->RebuildStartSystems(), c.offered) << c.startsys;
        EXPECT_EQ(V().startsys, c.startsysAfter);
        EXPECT_EQ(prompter_.messages.size(), c.warnings);
    }
    EXPECT_EQ(prompter_.messages.front(), "At least one system should be selected");
}

TEST_F(PreferencesEditorTest, TheFontColourGoesToBothFonts) {
    editor_->Open();
    // The proportional font's own colour is overwritten, so both stored colours equal the one
    // chosen.
    V().propFont.colour = 0x00FF00;
    editor_->SetFontColour(0x0000FF);
    editor_->Save();
    EXPECT_EQ(Stored("TextFixedFontColour"), RegistryValue::Number(0x0000FF));
    EXPECT_EQ(Stored("TextPropFontColour"), RegistryValue::Number(0x0000FF));
}

// Open replaces unusable stored values and writes the replacements at once. Size 72 becomes 16 and
// -3 becomes 8. A port with a letter or above 65535 becomes empty, while 8080 stays. A hotkey
// without modifiers becomes 49220, and folders that are files or locked go back to their defaults.
TEST_F(PreferencesEditorTest, OpeningReplacesValuesThatCannotBeUsed) {
    std::ofstream(work_ + "file") << "a file, not a folder";
    fs::create_directory(work_ + "locked");
    struct Case {
        const char* name;
        std::function<void(Settings&)> stored;
        const char* value;
        RegistryValue written;
    } cases[] = {
        {"face", [](Settings& v) { v.fixedFont.face = "No Such Font"; }, "TextFixedFontName",
         RegistryValue::String("Fixed Face")},
        {"large", [](Settings& v) { v.propFont.size = 72; }, "TextPropFontSize",
         RegistryValue::Number(16)},
        {"small", [](Settings& v) { v.fixedFont.size = -3; }, "TextFixedFontSize",
         RegistryValue::Number(8)},
        {"colour", [](Settings& v) { v.fixedFont.colour = 0x7F000001; }, "TextFixedFontColour",
         RegistryValue::Number(static_cast<std::int32_t>(kWindowTextColour))},
        {"background", [](Settings& v) { v.textColour = 0x80000400; }, "TextColour",
         RegistryValue::Number(static_cast<std::int32_t>(kPaleYellow))},
        {"port", [](Settings& v) { v.proxyport = "80a"; }, "ProxyPort", RegistryValue::String("")},
        {"port range", [](Settings& v) { v.proxyport = "65536"; }, "ProxyPort",
         RegistryValue::String("")},
        {"good port", [](Settings& v) { v.proxyport = "8080"; }, "ProxyPort",
         RegistryValue::String("8080")},
        {"hotkey", [](Settings& v) { v.hk = 0x44; }, "Hotkey_VK", RegistryValue::Number(49220)},
        {"destination", [this](Settings& v) { v.defdestdir = work_ + "file"; }, "DefDestDir",
         RegistryValue::String(home_.Root() + "/program/QVL_OUT/")},
        {"temporary", [this](Settings& v) { v.usewintmp = false, v.tempdir = work_ + "file"; },
         "TempDir", RegistryValue::String(WinTempDirName())},
        {"locked", [this](Settings& v) { v.downldir = work_ + "locked/"; }, "DownloadDir",
         RegistryValue::String(home_.Root() + "/program/Download/")},
        {"modules", [this](Settings& v) { v.altmoddir = work_ + "file"; }, "AltModDir",
         RegistryValue::String("")},
        {"start system", [](Settings& v) { v.startsys = "Amiga"; }, "StartSys",
         RegistryValue::String("PC")},
    };
    for (const Case& c : cases) {
        // Defaults come first, so each case puts one bad value into otherwise usable settings.
        store_->LoadDefaults();
        c.stored(V());
        editor_->Open();
        EXPECT_EQ(Stored(c.value), c.written) << c.name;
    }
}

TEST_F(PreferencesEditorTest, AnAutostartEntryThatCannotBeWrittenIsReported) {
    // A file stands where the autostart folder is needed, so writing the entry fails. The setting
    // stays off and one error is shown.
    fs::create_directories(ConfigHome());
    std::ofstream(ConfigHome() + "autostart") << "a file where the folder belongs";
    EXPECT_FALSE(editor_->LeaveLoadstart(true));
    EXPECT_FALSE(V().loadstart);
    EXPECT_EQ(prompter_.errors.size(), 1u);
}

TEST_F(PreferencesEditorTest, ALanguageModuleThatIsGoneIsReportedAndTheTextsStay) {
    // The German module is removed after SetUp listed it, so index 1 is still offered but cannot
    // be loaded. English stays, one error is shown, and the language effect is still sent.
    fs::remove(modules_.Path() + "lang_ger.qvm");
    editor_->ChooseInterfaceLanguage(1);
    EXPECT_EQ(language_.CurrentName(), "English");
    EXPECT_EQ(prompter_.errors.size(), 1u);
    EXPECT_EQ(effects_.done, std::vector<std::string>{"language"});
}

}  // namespace
}  // namespace qvl
