/*
 * Tests SettingsStore against a registry key kept inside an isolated home, so each test starts
 * with an empty key and leaves nothing behind. MakeStore builds each store from a context, a
 * language folder holding one module of version 1.42, a scripted prompter and RecordingWindows,
 * whose first-start dialog calls the newest store's SaveSettings. The tests cover first-start
 * detection, defaults that depend on the screen, the round trip of every value, fallbacks for
 * missing or mistyped values, the history count, the system check lists, autostart, and whether a
 * save interrupted by SIGKILL leaves whole settings. The registry key, the prompter and the window
 * counters belong to the fixture and are shared by every store one test makes.
 */
#include "viewer/preferences/settingsstore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "modulewriter.h"
#include "platform/folders.h"
#include "platform/isolatedhome.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

// Stands in for the preferences dialog, which saves the settings as it opens.
class RecordingWindows : public SettingsWindows {
  public:
    // Runs each time a store opens the first-start dialog. MakeStore points it at its store's
    // SaveSettings, so a first start writes the whole key. Left empty, nothing would be saved.
    std::function<void()> onFirstStartDialog;
    // Not reset by MakeStore; tests that loop over cases set it back to zero themselves.
    int firstStartDialogs = 0;
    // Lets tests check that LoadDefaults and LoadSettings each apply the language once, while
    // MakeStore and SaveSettings do not.
    int languageApplied = 0;

    // Counts the dialog first and only then runs the callback, so the count holds even when no
    // callback is set.
    void ShowFirstStartDialog() override {
        ++firstStartDialogs;
        if (onFirstStartDialog) {
            onFirstStartDialog();
        }
    }
    void ApplyLanguage() override { ++languageApplied; }
};

// Every value a first start leaves under the settings key, in the order they
// are written.
const std::vector<std::string> kValuesOfAFirstStart = {"UpdPC",
                                                       "UpdPSX",
                                                       "ShowPC",
                                                       "ShowPSX",
                                                       "ProxyAdr",
                                                       "ProxyPort",
                                                       "UseProxy",
                                                       "Resume",
                                                       "AltModDir",
                                                       "Version",
                                                       "StartSys",
                                                       "ToolBar",
                                                       "SavePos",
                                                       "MinToSysTray",
                                                       "ShowAbout",
                                                       "AutoTab",
                                                       "AutoCheck",
                                                       "TextFocus",
                                                       "ToolbarImg",
                                                       "UseDefBrowser",
                                                       "LargePrintOut",
                                                       "DisableCredits",
                                                       "UseHotkey",
                                                       "ShowHints",
                                                       "Hotkey_VK",
                                                       "Browser",
                                                       "CheatLanguage",
                                                       "Language-Module",
                                                       "TextColour",
                                                       "TextFixedFontColour",
                                                       "TextFixedFontSize",
                                                       "TextFixedFontName",
                                                       "TextPropFontColour",
                                                       "TextPropFontSize",
                                                       "TextPropFontName",
                                                       "DefDestDir",
                                                       "TempDir",
                                                       "DownloadDir",
                                                       "UseWindowsTemp",
                                                       "OnTop",
                                                       "Rolled",
                                                       "OrgHeight",
                                                       "Maximized",
                                                       "mainx",
                                                       "mainy",
                                                       "mainw",
                                                       "mainh",
                                                       "Splitter",
                                                       "HistoryCount"};

// Members are built in declaration order: home_ comes first so the registry and the module folder
// live in the isolated home, and modules_ comes before language_, which needs its path.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stored Version of a first start comes from this module's VERSION line, and the
        // welcome notice comes from its text 1019.
        modules_.Write("lang_eng.qvm",
                       {"VERSION=1.42", "LANGUAGE=English", "1019=Welcome to the first start"});
        // Must follow the Write, since the file has to exist before it is loaded. The first-start
        // test expects this file name as the stored Language-Module.
        language_.LoadLanguage("lang_eng.qvm");
    }

    // The default width of 1280 is at least 1024, so the stores get the wide-screen fonts. Both
    // system lists start with two checked entries, because the catalogue would otherwise fill
    // them.
    std::unique_ptr<SettingsStore> MakeStore(int screenWidth = 1280, int screenHeight = 1024) {
        SettingsContext context;
        context.programDir = "/opt/qvl";
        context.screenWidth = screenWidth;
        context.screenHeight = screenHeight;
        auto store = std::make_unique<SettingsStore>(context, language_, prompter_, windows_);
        store->Values().updsys = {{"PC", "PC games", true}, {"PSX", "PlayStation", true}};
        store->Values().showsys = store->Values().updsys;
        // Each call rebinds the one shared callback to the newest store, so a first start saves
        // through whichever store MakeStore built last.
        windows_.onFirstStartDialog = [s = store.get()] { s->SaveSettings(); };
        return store;
    }

    // The settings key as a fresh registry object reads it.
    std::optional<RegistryValue> Stored(const std::string& name) {
        Registry registry;
        // Opens without creating the key, so a test can check that a value is absent.
        registry.OpenKey(kSettingsKey, false);
        return registry.ReadValue(name);
    }
    // Writes a value as the setup program or a damaged key might have left it. Numbers go in as
    // 32-bit integers and every other type as text.
    void Store(const std::string& name, const RegistryValue& value) {
        Registry registry;
        // Passes true so that the key is created if it does not exist yet.
        registry.OpenKey(kSettingsKey, true);
        if (value.type == RegistryValue::Type::Number) {
            registry.WriteInteger(name, static_cast<std::int32_t>(value.number));
        } else {
            registry.WriteString(name, value.text);
        }
    }

    test::IsolatedHome home_;
    test::LanguageFolder modules_;
    Language language_{modules_.Path()};
    test::ScriptedPrompter prompter_;
    RecordingWindows windows_;
};

// With userFilesDir set, LoadDefaults puts Download/ and QVL_OUT/ under that folder, not under
// programDir as it does in the first-start test.
TEST_F(SettingsStoreTest, AProgramFolderNobodyMayWriteKeepsTheUsersFilesInTheirOwnFolder) {
    SettingsContext context;
    context.programDir = "/usr/lib/quorvel98/";
    context.screenWidth = 1280;
    context.screenHeight = 1024;
    context.userFilesDir = "/home/me/.local/share/quorvel98/";
    SettingsStore store(context, language_, prompter_, windows_);
    store.LoadDefaults();
    EXPECT_EQ(store.Values().downldir, "/home/me/.local/share/quorvel98/Download/");
    EXPECT_EQ(store.Values().defdestdir, "/home/me/.local/share/quorvel98/QVL_OUT/");
}

TEST_F(SettingsStoreTest, AFirstStartGreetsShowsTheDialogAndLeavesEveryValue) {
    // Stored before any store exists, so the first start finds this value already in place and
    // must keep it.
    Store("AltModDir", RegistryValue::String("/media/cdrom/"));  // as the setup program leaves it
    auto store = MakeStore();
    // No Version is stored yet, so this counts as a first start: the greeting is shown, then the
    // dialog, and the dialog's save writes the key.
    store->FirstStartCheck("");
    EXPECT_EQ(prompter_.notices, std::vector<std::string>{"Welcome to the first start"});
    EXPECT_EQ(windows_.firstStartDialogs, 1);

    Registry registry;
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, false));
    // The check below relies on ValueNames returning names in the order they were first written.
    std::vector<std::string> names = registry.ValueNames();
    // The setup program's value came first; the save wrote the rest in order.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "AltModDir");
    // AltModDir was written first and keeps its place when the save overwrites it, so it is taken
    // out of both lists before they are compared.
    names.erase(names.begin());
    std::vector<std::string> expected = kValuesOfAFirstStart;
    std::erase(expected, "AltModDir");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(registry.ReadString("Version"), "1.42");
    EXPECT_EQ(registry.ReadString("AltModDir"), "/media/cdrom/");
    EXPECT_EQ(registry.ReadString("Language-Module"), "lang_eng.qvm");
    // The default temp folder is the platform's, not a folder under programDir.
    EXPECT_EQ(registry.ReadString("TempDir"), WinTempDir());
    EXPECT_EQ(registry.ReadString("DownloadDir"), "/opt/qvl/Download/");
    EXPECT_EQ(registry.ReadString("DefDestDir"), "/opt/qvl/QVL_OUT/");
    // Checked as the raw 32-bit integers the save writes.
    EXPECT_EQ(registry.ReadInteger("TextFixedFontColour"), -2147483640);
    EXPECT_EQ(registry.ReadInteger("Hotkey_VK"), 49220);
    // The count is stored as text, not as a number.
    EXPECT_EQ(registry.ReadString("HistoryCount"), "0");
}

// The argument is compared exactly and with its case, so "/setup" and "/T" do not open the dialog.
// The toolbar check shows that only the dialog path reloads the defaults. Since the stored Version
// matches, no case shows the greeting.
TEST_F(SettingsStoreTest, OnlyAFirstStartOrTheExactSetupSwitchShowsTheDialog) {
    struct Case {
        const char* argument;
        int dialogs;
    } cases[] = {{"", 0}, {"/setup", 0}, {"/T", 0}, {"/SETUP", 1}};
    // Writes Version 1.42, so none of the later cases counts as a first start.
    MakeStore()->FirstStartCheck("");  // settings of this version exist from here on
    for (const Case& c : cases) {
        // The counters belong to the fixture, so each case clears what the case before it left.
        windows_.firstStartDialogs = 0;
        prompter_.notices.clear();
        auto store = MakeStore();
        store->Values().toolbar = false;  // a setting the defaults reset
        store->FirstStartCheck(c.argument);
        EXPECT_EQ(windows_.firstStartDialogs, c.dialogs) << c.argument;
        EXPECT_EQ(store->Values().toolbar, c.dialogs == 1) << c.argument;
        EXPECT_TRUE(prompter_.notices.empty()) << c.argument;
    }
}

// Any stored version that differs from the module's 1.42 counts as a first start: the greeting and
// the dialog appear, and the save writes the new version.
TEST_F(SettingsStoreTest, AnotherVersionCountsAsAFirstStart) {
    Store("Version", RegistryValue::String("1.41"));
    MakeStore()->FirstStartCheck("");
    EXPECT_EQ(prompter_.notices.size(), 1u);
    EXPECT_EQ(windows_.firstStartDialogs, 1);
    EXPECT_EQ(Stored("Version"), RegistryValue::String("1.42"));
}

TEST_F(SettingsStoreTest, TheWindowIsCentredWithAMarginOnEveryStart) {
    // On a 1023 by 767 screen, 20 + 983 + 20 = 1023 leaves equal side margins; the top is 15 and
    // the height 717, which ends at 732 and leaves 35 pixels below.
    auto store = MakeStore(1023, 767);
    store->FirstStartCheck("");
    EXPECT_EQ(store->Values().window, (WindowGeometry{20, 15, 983, 717, false}));
}

// 1023 and 1024 lie on either side of the width at which the default faces and sizes change.
TEST_F(SettingsStoreTest, DefaultFontsFollowTheScreenWidth) {
    struct Case {
        int width;
        FontSetting fixed;
        FontSetting proportional;
    } cases[] = {
        {1023, {"Courier New", 8, kWindowTextColour}, {"Times New Roman", 9, kWindowTextColour}},
        {1024, {"Fixedsys", 9, kWindowTextColour}, {"Times New Roman", 12, kWindowTextColour}},
    };
    for (const Case& c : cases) {
        auto store = MakeStore(c.width);
        // A value that LoadDefaults must overwrite, to prove the fixed font is reset.
        store->Values().fixedFont = {"Other", 20, 0};
        store->LoadDefaults();
        EXPECT_EQ(store->Values().fixedFont, c.fixed) << c.width;
        EXPECT_EQ(store->Values().propFont, c.proportional) << c.width;
    }
    // One call per case: each LoadDefaults applied the language once.
    EXPECT_EQ(windows_.languageApplied, 2);
}

// The stored setting overrides the default while it is non-empty. Note that the programDir
// "/opt/qvl" has no trailing slash, yet the result has one.
TEST_F(SettingsStoreTest, DownloadsGoToTheDefaultFolderWhileTheSettingIsEmpty) {
    auto store = MakeStore();
    store->Values().downldir = "";
    EXPECT_EQ(store->DownloadFolder(), "/opt/qvl/Download/");
    store->Values().downldir = "/srv/updates/";
    EXPECT_EQ(store->DownloadFolder(), "/srv/updates/");
}

TEST_F(SettingsStoreTest, EveryValueSurvivesASaveAndALoad) {
    Settings saved;
    {
        auto store = MakeStore();
        Settings& v = store->Values();
        // The non-ASCII byte in these names tests the text encoding on both the save and the load.
        v.updsys = {{"PC", "", true}, {"Pok\xe9mon", "", false}};
        v.showsys = {{"PC", "", false}, {"Pok\xe9mon", "", true}};
        v.proxyadr = "proxy.example";
        v.proxyport = "8080";
        v.useproxy = true;
        v.resume = false;
        v.altmoddir = "/media/cd/";
        v.startsys = "N\xfc";
        v.toolbar = v.savepos = v.systray = v.showabout = v.autotab = v.toolbarimg = true;
        v.autocheck = v.textfocus = v.largeprintout = v.discredz = true;
        v.sbrowser = v.hotkey = v.showhints = false;
        v.hk = 0x2000 | 0x4000 | 'Q';
        v.browser = "/usr/bin/firefox";
        v.cheatlng = 2;
        v.textColour = 0x00123456;
        v.fixedFont = {"DejaVu Sans Mono", 11, 0x00FF0000};
        v.propFont = {"DejaVu Serif", 14, kWindowTextColour};
        v.defdestdir = "/home/me/out/";
        v.tempdir = "/home/me/tmp/";
        v.downldir = "/home/me/dl/";
        v.usewintmp = false;
        v.onTop = v.rolled = true;
        v.orgHeight = 600;
        v.window = {10, 20, 800, 600, true};
        v.topicWindow = {30, 40, 700, 450, true};
        v.splitter = 300;
        v.history = {"Doom", "M\xe4rchen"};
        store->SaveSettings();
        // The copy is taken after the save, so it holds exactly what was written.
        saved = v;
    }
    auto store = MakeStore();
    store->LoadSettings();
    Settings loaded = store->Values();
    // The fields run name, show, update: the values stored for PC were update true and show false.
    EXPECT_EQ(store->ReadSystemChecks("PC"), (SystemChecks{"PC", false, true}));
    EXPECT_EQ(store->ReadSystemChecks("Pok\xe9mon"), (SystemChecks{"Pok\xe9mon", true, false}));
    // The catalogue reads them, not the load.
    loaded.updsys = saved.updsys;
    // Copying the lists across lets operator== compare every other field.
    loaded.showsys = saved.showsys;
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(Stored("StartSys"), RegistryValue::String("N\xc3\xbc"));  // UTF-8 on disk
    // Only the one LoadSettings applied the language; neither MakeStore nor SaveSettings does.
    EXPECT_EQ(windows_.languageApplied, 1);
}

TEST_F(SettingsStoreTest, TheWindowGroupIsKeptOnlyWhileSavePosIsOn) {
    auto store = MakeStore();
    Settings& v = store->Values();
    v.window = {1, 2, 3, 4, false};
    v.history = {"a", "b", "c"};
    // savepos starts out on, so this first save writes the window group.
    store->SaveSettings();

    v.savepos = false;
    v.window = {5, 6, 7, 8, true};
    v.splitter = 100;
    v.history = {};
    // The news and support viewer keeps its place whatever savepos says.
    v.topicWindow = {11, 12, 300, 200, false};
    // With savepos off, this save leaves mainx, Maximized, Splitter and the history as the first
    // save wrote them (Splitter keeps its default of 257), but it still writes the topic window.
    store->SaveSettings();
    for (const auto& [name, value] : std::vector<std::pair<std::string, RegistryValue>>{
             {"TopicWindowLeft", RegistryValue::Number(11)},
             {"TopicWindowWidth", RegistryValue::Number(300)},
             {"mainx", RegistryValue::Number(1)},
             {"Maximized", RegistryValue::Number(0)},
             {"Splitter", RegistryValue::Number(257)},
             {"HistoryCount", RegistryValue::String("3")}}) {
        EXPECT_EQ(Stored(name), value) << name;
    }

    // Loaded with savepos off, the old geometry is not applied; the history is.
    auto reloaded = MakeStore();
    reloaded->Values().window = {9, 9, 9, 9, false};
    // The stored savepos is off, so the load leaves the window it found in memory unchanged but
    // still reads the history.
    reloaded->LoadSettings();
    EXPECT_EQ(reloaded->Values().window, (WindowGeometry{9, 9, 9, 9, false}));
    EXPECT_EQ(reloaded->Values().history, (std::vector<std::string>{"a", "b", "c"}));

    v.savepos = true;
    v.history = {"z"};
    store->SaveSettings();
    EXPECT_EQ(Stored("mainx"), RegistryValue::Number(5));
    EXPECT_EQ(Stored("Maximized"), RegistryValue::Number(1));
    EXPECT_EQ(Stored("HistoryCount"), RegistryValue::String("1"));
    EXPECT_EQ(Stored("History0"), RegistryValue::String("z"));
    // The save writes only as many History entries as its count, and the load reads only that
    // many, so stale entries stay in the key without harm.
    EXPECT_EQ(Stored("History2"), RegistryValue::String("c"));  // left from before, unread
}

// Mistyped values fall back to defaults. ToolBar stored as text stays on. SavePos 2 counts as on.
// CheatLanguage 7 becomes 0. Text "big" gives the wide-screen size 12. "True" is not the text that
// turns a proxy on. A missing mainw leaves the width already in memory.
TEST_F(SettingsStoreTest, MissingOrMistypedValuesFallBackAndTheRestLoads) {
    MakeStore()->FirstStartCheck("");
    Store("ToolBar", RegistryValue::String("0"));
    Store("ShowAbout", RegistryValue::Number(0));
    Store("CheatLanguage", RegistryValue::Number(7));
    Store("TextPropFontSize", RegistryValue::String("big"));
    Store("UseProxy", RegistryValue::String("True"));
    // With UseWindowsTemp stored as 5, the test expects the platform temp folder and ignores the
    // stored TempDir.
    Store("UseWindowsTemp", RegistryValue::Number(5));
    Store("TempDir", RegistryValue::String("/somewhere/else/"));
    Store("SavePos", RegistryValue::Number(2));
    {
        Registry registry;
        registry.OpenKey(kSettingsKey, false);
        registry.DeleteValue("Hotkey_VK");
        registry.DeleteValue("StartSys");
        registry.DeleteValue("mainw");
    }
    auto store = MakeStore();
    store->Values().hk = 1;
    store->Values().window.width = 640;
    store->LoadSettings();
    const Settings& v = store->Values();
    EXPECT_TRUE(v.toolbar);
    EXPECT_FALSE(v.showabout);
    EXPECT_EQ(v.cheatlng, 0);
    EXPECT_EQ(v.propFont.size, 12);
    EXPECT_FALSE(v.useproxy);
    EXPECT_TRUE(v.savepos);
    EXPECT_EQ(v.hk, kDefaultHotkey);
    EXPECT_EQ(v.startsys, "");  // a missing text is empty
    EXPECT_EQ(v.window.width, 640);
    EXPECT_EQ(v.tempdir, WinTempDir());  // the stored one is not used
}

// A count that is not decimal, such as "x2" or "", leaves the old history unchanged. "1000000" is
// cut down to the three values the key holds, and the missing History2 reads as empty text.
TEST_F(SettingsStoreTest, TheHistoryLoadsOnlyFromADecimalCount) {
    struct Case {
        const char* count;
        std::vector<std::string> history;
    } cases[] = {
        {"0", {}},     {"2", {"first", "second"}},           {"x2", {"old"}},
        {"", {"old"}}, {"1000000", {"first", "second", ""}},  // never more than the key holds
                                                              // values
    };
    for (const Case& c : cases) {
        {
            Registry registry;
            // Dropping the key first means each case starts with only these three values.
            registry.DeleteKey(kSettingsKey);
            registry.OpenKey(kSettingsKey, true);
            registry.WriteString("HistoryCount", c.count);
            registry.WriteString("History0", "first");
            registry.WriteString("History1", "second");
        }
        auto store = MakeStore();
        store->Values().history = {"old"};
        store->LoadSettings();
        EXPECT_EQ(store->Values().history, c.history) << c.count;
    }
}

// A load falls back to the default password when none is stored, a save never writes it, and a
// stored value is read on the next load.
TEST_F(SettingsStoreTest, TheArchivePasswordIsReadButNeverWritten) {
    auto store = MakeStore();
    store->FirstStartCheck("");
    store->LoadSettings();
    EXPECT_EQ(store->Values().archivePassword, kDefaultArchivePassword);
    store->SaveSettings();
    EXPECT_FALSE(Stored("ArchivePassword").has_value());

    Store("ArchivePassword", RegistryValue::String("other"));
    store->LoadSettings();
    EXPECT_EQ(store->Values().archivePassword, "other");
}

// Only the exact lowercase text "false" clears a check: UpdPC stored as "False" stays checked, and
// a system with nothing stored is checked for both.
TEST_F(SettingsStoreTest, SystemsAreCheckedUnlessStoredAsExactlyFalse) {
    Store("ShowPC", RegistryValue::String("false"));
    Store("UpdPC", RegistryValue::String("False"));
    auto store = MakeStore();
    EXPECT_EQ(store->ReadSystemChecks("PC"), (SystemChecks{"PC", false, true}));
    EXPECT_EQ(store->ReadSystemChecks("NEW"), (SystemChecks{"NEW", true, true}));
}

// The catalogue fills the lists from the settings; a save writes them back.
TEST_F(SettingsStoreTest, ASystemHiddenOnceCanBeShownAgain) {
    test::TempDir program;
    ModuleWriter catalogue;
    // A catalogue of two systems, each pointing to a module with one game.
    catalogue.AddTextBlock("systems", {"ADD", "PC", "PC-Spiele", "PC games", "pc.qvm", "ADD", "PSX",
                                       "PlayStation", "PlayStation", "psx.qvm"});
    program.Write("systems.qvm", catalogue.Bytes());
    for (const char* module : {"pc.qvm", "psx.qvm"}) {
        ModuleWriter system;
        system.AddGame({"Doom", 0, std::nullopt, {}});
        program.Write(module, system.Bytes());
    }
    // Both module search paths point into the temporary program folder.
    ModuleLibrary library({program.Path(), program.Path() + "modules/", ""});
    // A start: the catalogue loads with the stored switches, the store takes
    // its lists, and the user sets the check marks of PSX.
    const auto start = [&](bool showPsx, bool updatePsx) {
        auto store = MakeStore();
        CatalogueSettings settings;
        // The catalogue asks the store for each system's stored switches, passed on in show,
        // update order.
        settings.systemSwitches = [&store](const std::string& name) {
            const SystemChecks checks = store->ReadSystemChecks(name);
            return SystemSwitches{checks.show, checks.upd};
        };
        const SystemsCatalogue loaded = LoadSystems(library, settings);
        // The lists come from the catalogue, so the last entry is PSX, whose marks the user then
        // changes.
        store->TakeSystemLists(loaded);
        store->Values().showsys.back().checked = showPsx;
        store->Values().updsys.back().checked = updatePsx;
        store->SaveSettings();
        return loaded;
    };
    // The first start hides PSX and clears its update mark, and the save stores both.
    start(false, false);
    SystemsCatalogue loaded = start(true, true);
    // On the second start PSX is hidden, so its module is not loaded, but its entries stay in both
    // lists unchecked. That is what lets the user check them again, which this start saves.
    EXPECT_EQ(loaded.systems.size(), 1u);
    EXPECT_EQ(loaded.showsys.back(), (SystemChoice{"PSX", "PlayStation", false}));
    EXPECT_EQ(loaded.updsys.back(), (SystemChoice{"PSX", "PlayStation", false}));
    // A system that stays checked is written back as the text "true".
    EXPECT_EQ(Stored("ShowPC"), RegistryValue::String("true"));

    // The marks saved on the second start bring PSX back with both checks on.
    loaded = start(true, true);
    EXPECT_EQ(loaded.systems.size(), 2u);
    EXPECT_TRUE(loaded.showsys.back().checked);
    EXPECT_TRUE(loaded.updsys.back().checked);
}

TEST_F(SettingsStoreTest, AutostartFollowsLoadstartAtOnce) {
    auto store = MakeStore();
    store->Values().loadstart = true;
    // LoadSettings takes loadstart from what UpdateAutostart left, not from the value in memory,
    // so setting it to false below does not survive the load.
    store->UpdateAutostart();
    store->Values().loadstart = false;
    store->LoadSettings();
    EXPECT_TRUE(store->Values().loadstart);

    store->Values().loadstart = false;
    store->UpdateAutostart();
    store->LoadSettings();
    EXPECT_FALSE(store->Values().loadstart);
}

// The settings a crash interrupts are the old ones or the new ones, whole.
TEST_F(SettingsStoreTest, ACrashInTheMiddleOfASaveLeavesWholeSettings) {
    // Gives the key its first-start values, splitter 257 and an empty browser, which the loop
    // below counts as the "first" state.
    MakeStore()->FirstStartCheck("");
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns: it saves in a loop until the parent kills it, switching between
        // two matched pairs of values.
        if (child == 0) {
            auto store = MakeStore();
            for (int i = 0;; ++i) {
                store->Values().splitter = i % 2 ? 111 : 222;
                store->Values().browser = i % 2 ? "odd" : "even";
                store->SaveSettings();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 900));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        auto store = MakeStore();
        store->LoadSettings();
        const Settings& v = store->Values();
        const bool first = v.splitter == 257 && v.browser.empty();
        const bool odd = v.splitter == 111 && v.browser == "odd";
        const bool even = v.splitter == 222 && v.browser == "even";
        // A splitter from one save paired with a browser from another would fail here.
        ASSERT_TRUE(first || odd || even) << v.splitter << " " << v.browser;
        EXPECT_EQ(Stored("Version"), RegistryValue::String("1.42"));
    }
}

}  // namespace
}  // namespace qvl
