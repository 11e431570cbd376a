/*
 * Exercises a whole install and uninstall inside an IsolatedHome, so the registry and the desktop
 * live under its temporary root. The fixture fills a source folder and reads a setup script into
 * SetupState. The tests then drive Installer through Copy, WriteRegistry and Integrate in that
 * order, and those steps record what they make in setup.log in the destination. An uninstall is a
 * fresh ScriptReader reading that log, which removes what the log lists and collects the lines it
 * skipped. The tests compare file trees, registry values, entries and the exact log, and cover a
 * killed, cancelled or failing install, a hostile log and silent mode.
 */
#include "setup/installer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/dosdatetime.h"
#include "platform/folders.h"
#include "platform/isolatedhome.h"
#include "platform/registry.h"
#include "rar/rarfixture.h"
#include "setup/installerror.h"
#include "setup/scriptedprompter.h"
#include "setup/scriptreader.h"
#include "setup/setupkeys.h"
#include "setup/silentsetup.h"

namespace qvl::test {
namespace {

namespace fs = std::filesystem;

// Records what the installer reports; onFile lets a test act at the moment a file is announced,
// either to cancel the copy or to kill the process.
class Progress : public InstallProgress {
  public:
    std::vector<std::string> groups;
    std::vector<std::string> files;
    std::int64_t total = 0;
    std::function<void(const std::string&)> onFile;

    void Group(const std::string& caption) override { groups.push_back(caption); }
    void File(const std::string& name) override {
        files.push_back(name);
        if (onFile) {
            onFile(name);
        }
    }
    void FileProgress(std::int64_t, std::int64_t) override {}
    // Only the latest done count is kept, so after Copy it holds the final total.
    void Total(std::int64_t done, std::int64_t) override { total = done; }
};

// Everything below a folder, relative to it; empty when it is gone.
std::vector<std::string> Contents(const std::string& folder) {
    return fs::exists(folder) ? Tree(folder) : std::vector<std::string>{};
}

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pins the locale inside the isolated home so the English texts that most tests expect do
        // not depend on the machine running them.
        home_.Set("LC_ALL", "en_GB.UTF-8");
        fs::create_directories(home_.Root() + "/home/Desktop");
        // This is 22 bytes, the size the log records for qvl98; the exec bit is added so the test
        // can check that the installed copy keeps it.
        source_.Write("qvl98", "#!/bin/sh\necho viewer\n");
        fs::permissions(source_.Path() + "qvl98", fs::perms::owner_exec, fs::perm_options::add);
        source_.Write("faq_ger.txt", "FAQ\r\n");
        source_.Write("lang_eng.qvm", std::string(4000, 'e'));
        // This is 13 bytes, the size logged for the installed setup program and added to the
        // progress total.
        source_.Write("qvlsetup", "setup program");
        fs::permissions(source_.Path() + "qvlsetup", fs::perms::owner_exec, fs::perm_options::add);
        // The script names this archive @modules.rar, yet the install finds this upper-case file,
        // and the extraction error names it as it is on disk. pc.qvm is the file at which the
        // killed install stops.
        source_.Write("MODULES.RAR",
                      RarBytes(RarFormat::Rar5,
                               {Folder("modules"), File("modules/pc.qvm", std::string(9000, 'p')),
                                File("modules/psx.qvm", "psx")}));
        dest_ = home_.Root() + "/home/games/qvl98/";
    }

    // Lines end in CRLF. The "\\n" in the UI texts stays a literal backslash-n in the log, and
    // prompts turn it into a carriage return. Delete=../outside.txt points outside the destination
    // and must be ignored, and lang_*.qvm matches lang_eng.qvm.
    std::string Script() const {
        return "Title=QVL98 Setup\r\nApplication=QVL98\r\nSource=%Self%\r\nDest=" + dest_ +
               "\r\nPGroup=Quorvel 98\r\nLink=QVL98\r\nUIApplication=QVL98 Uninstall\r\n"
               "UIAsk=Remove QVL98?\\nAll of it?\r\nUIName=Quorvel 98\r\n"
               "UIDone=QVL98 is gone.\\nBye.\r\nDelete=old.txt\r\nDelete=../outside.txt\r\n"
               "Group=Program\r\nAdditems=qvl98\r\nAdditems=faq_ger.txt\r\n"
               "Additems=lang_*.qvm\r\nEnd\r\nGroup=Modules\r\nAdditems=@modules.rar\r\nEnd\r\n";
    }

    void ReadScript(const std::string& script) {
        // Source=%Self% refers to this folder, so it is set before the script is read.
        state_.setupDir = source_.Path();
        ASSERT_TRUE(ScriptReader(state_, prompter_).Read(source_.Write("setup.ini", script)));
    }

    // As the tests use them, the three flags choose the desktop entry, the menu entry and the
    // program group. WriteRegistry and Integrate return error messages, so an empty list means
    // every step worked.
    void Install(const IntegrationChoice& choice = {true, true, true}) {
        ReadScript(Script());
        Installer installer(state_, progress_, source_.Path() + "qvlsetup");
        ASSERT_TRUE(installer.Copy());
        EXPECT_TRUE(installer.WriteRegistry().empty());
        EXPECT_TRUE(installer.Integrate(choice).empty());
    }

    // Runs the uninstaller on the log as the installed entry would.
    ScriptedPrompter Uninstall(std::deque<bool> answers = {}) {
        SetupState state;
        // The uninstall entry runs the copy of qvlsetup placed in WindowsDir(), so that is the
        // setup folder here. Reading a log performs the removal, and the answers feed its
        // confirmation question.
        state.setupDir = WindowsDir();
        ScriptedPrompter prompter;
        prompter.answers = std::move(answers);
        ScriptReader reader(state, prompter);
        reader.Read(dest_ + "setup.log");
        // These are the log lines that were not carried out.
        skipped_ = reader.Skipped();
        return prompter;
    }

    std::string Log() const { return ReadFile(dest_ + "setup.log"); }

    IsolatedHome home_;
    TempDir source_;
    std::string dest_;
    SetupState state_;
    ScriptedPrompter prompter_;
    Progress progress_;
    std::vector<std::string> skipped_;
};

TEST_F(InstallTest, InstallsFilesRegistryAndEntriesAndLogsEachInOrder) {
    fs::create_directories(dest_);
    // Delete=old.txt must remove old.txt, while outside.txt, one folder up, must survive.
    std::ofstream(dest_ + "old.txt") << "stale";
    std::ofstream(home_.Root() + "/home/games/outside.txt") << "keep";
    Install();

    EXPECT_EQ(Contents(dest_),
              (std::vector<std::string>{"faq_ger.txt", "lang_eng.qvm", "modules", "modules/pc.qvm",
                                        "modules/psx.qvm", "qvl98", "setup.log"}));
    EXPECT_TRUE(fs::exists(home_.Root() + "/home/games/outside.txt"));
    EXPECT_EQ(ReadFile(WindowsDir() + "qvlsetup"), "setup program");
    // The copy keeps the source's modification time and exec bit.
    EXPECT_EQ(fs::last_write_time(dest_ + "qvl98"), fs::last_write_time(source_.Path() + "qvl98"));
    EXPECT_NE(fs::status(dest_ + "qvl98").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(progress_.groups, (std::vector<std::string>{"Copying Program", "Copying Modules"}));
    // The 13-byte setup program is copied as well but is not part of the selected bytes.
    EXPECT_EQ(progress_.total, state_.SelectedBytes() + 13);  // and the setup program

    Registry user;
    ASSERT_TRUE(user.OpenKey(kSettingsKey, false));
    EXPECT_EQ(user.ReadString("InstDir"), dest_);
    EXPECT_EQ(user.ReadString("Language-Module"), "lang_eng.qvm");
    // AltModDir is written only when the source differs from the setup folder, as in the CD test.
    EXPECT_FALSE(user.ValueExists("AltModDir"));
    Registry machine(RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(kUninstallKey, false));
    EXPECT_EQ(machine.ReadString("DisplayName"), "Quorvel 98");
    EXPECT_EQ(machine.ReadString("UninstallString"),
              "\"" + WindowsDir() + "qvlsetup\" " + dest_ + "setup.log");

    const std::string apps = ApplicationsDir();
    const std::string group = apps + "Quorvel 98/";
    // The log stores each file's size and DOS date-time, here 22 bytes and the installed qvl98's
    // time, so the uninstall can spot files the user changed.
    const std::string age = std::to_string(FileDosDateTime(dest_ + "qvl98"));
    // The UI keys reappear under their uninstall names, and the first removal line is the first
    // file copied.
    const std::string expected =
        "Application=QVL98 Uninstall\nUninstallAsk=Remove QVL98?\\nAll of it?\n"
        "UninstallName=Quorvel 98\nRemoveFile=qvl98:22:" +
        age + "\n";
    EXPECT_EQ(Log().substr(0, expected.size()), expected);
    // The log ends with the last archive file, stamped with kSomeTime rather than a time from
    // disk, then the setup program, the destination folder, each registry key under its root with
    // a trailing backslash, every link and the group folder. UninstallDone is the very last line.
    const std::string tail =
        "RemoveFile=modules/psx.qvm:3:" + std::to_string(kSomeTime) + "\n" +
        "RemoveFile=qvlsetup:13:" + std::to_string(FileDosDateTime(WindowsDir() + "qvlsetup")) +
        "\nRemoveDir=" + dest_ +
        "\nRootKey=HKEY_CURRENT_USER\nRemoveKey=SOFTWARE\\Quorvel 98\\\n"
        "RootKey=HKEY_LOCAL_MACHINE\n"
        "RemoveKey=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QVL98\\\n"
        "RemoveLink=" +
        home_.Root() +
        "/home/Desktop/QVL98.desktop\n"
        "RemoveLink=" +
        apps +
        "QVL98.desktop\n"
        "RemoveLink=" +
        group +
        "QVL98.desktop\n"
        "RemoveLink=" +
        group +
        "Frequently Asked Questions (FAQ).desktop\n"
        "RemoveLink=" +
        group +
        "Uninstall QVL98.desktop\n"
        "RemoveLink=" +
        DesktopDirectoriesDir() +
        "Quorvel 98.directory\n"
        "RemoveLink=" +
        MergedMenusDir() +
        "Quorvel 98.menu\n"
        "RemoveDir=" +
        group + "\nUninstallDone=QVL98 is gone.\\nBye.\n";
    ASSERT_GE(Log().size(), tail.size());
    EXPECT_EQ(Log().substr(Log().size() - tail.size()), tail);

    const std::string uninstall = ReadFile(group + "Uninstall QVL98.desktop");
    EXPECT_NE(uninstall.find("Exec=\"" + WindowsDir() + "qvlsetup\" " + dest_ + "setup.log\n"),
              std::string::npos)
        << uninstall;
    // The group gets a FAQ entry that opens the installed faq_ger.txt with xdg-open, though the
    // script names no such entry.
    EXPECT_NE(ReadFile(group + "Frequently Asked Questions (FAQ).desktop")
                  .find("Exec=\"xdg-open\" " + dest_ + "faq_ger.txt\n"),
              std::string::npos);
    // The merged menu refers to the entry by the group name and the link name joined with a
    // hyphen.
    EXPECT_NE(ReadFile(MergedMenusDir() + "Quorvel 98.menu")
                  .find("<Filename>Quorvel 98-QVL98.desktop</Filename>"),
              std::string::npos);
}

TEST_F(InstallTest, UninstallLeavesNothingButWhatTheUserChanged) {
    Install();
    ScriptedPrompter shown = Uninstall();
    // Prompts show the literal backslash-n as a carriage return, and the closing message is titled
    // with the Application value.
    EXPECT_EQ(shown.shown,
              (std::vector<std::string>{"ask:Remove QVL98?\rAll of it?",
                                        "message:QVL98 Uninstall:QVL98 is gone.\rBye."}));
    EXPECT_TRUE(skipped_.empty());
    EXPECT_FALSE(fs::exists(dest_));
    EXPECT_EQ(Contents(home_.Root() + "/home/Desktop"), std::vector<std::string>{});
    EXPECT_EQ(Contents(ApplicationsDir()), std::vector<std::string>{});
    EXPECT_EQ(Contents(DesktopDirectoriesDir()), std::vector<std::string>{});
    EXPECT_EQ(Contents(MergedMenusDir()), std::vector<std::string>{});
    // WindowsDir, which holds the copied setup program, is removed as well.
    EXPECT_FALSE(fs::exists(WindowsDir()));
    EXPECT_FALSE(Registry().KeyExists(kSettingsKey));
    EXPECT_FALSE(Registry(RegistryRoot::LocalMachine).KeyExists(kUninstallKey));
    // Nor the keys made on the way to them.
    EXPECT_FALSE(Registry().KeyExists("SOFTWARE"));
    EXPECT_FALSE(Registry(RegistryRoot::LocalMachine).KeyExists("Software"));
}

TEST_F(InstallTest, AFileTheUserChangedSurvivesWithItsFolders) {
    Install();
    // Both the size and the time now differ from the logged ones, so this file and its modules
    // folder stay while everything else, the log included, goes.
    std::ofstream(dest_ + "modules/pc.qvm", std::ios::app) << "my notes";
    fs::last_write_time(dest_ + "modules/pc.qvm",
                        fs::last_write_time(dest_ + "modules/pc.qvm") + std::chrono::hours(1));
    Uninstall();
    EXPECT_EQ(Contents(dest_), (std::vector<std::string>{"modules", "modules/pc.qvm"}));
}

TEST_F(InstallTest, NoToTheQuestionLeavesEverything) {
    Install();
    const std::vector<std::string> before = Contents(dest_);
    const std::string log = Log();
    Uninstall({false});
    EXPECT_EQ(Contents(dest_), before);
    // Answering No removes nothing, not even a line of the log.
    EXPECT_EQ(Log(), log);
    EXPECT_TRUE(Registry().KeyExists(kSettingsKey));
    EXPECT_TRUE(fs::exists(ApplicationsDir() + "QVL98.desktop"));
}

TEST_F(InstallTest, AHostileLogDeletesNothingOutside) {
    const std::string outside = home_.Root() + "/home/outside/";
    fs::create_directories(outside + "empty");
    fs::create_directories(dest_);
    std::ofstream(outside + "victim.txt") << "mine";
    std::ofstream(home_.Root() + "/home/Desktop/notes.txt") << "mine";
    fs::create_directory_symlink(outside, dest_ + "link");
    const std::string age = std::to_string(FileDosDateTime(outside + "victim.txt"));
    Registry other;
    other.OpenKey("SOFTWARE\\Other", true);
    other.WriteString("keep", "1");
    other.CloseKey();
    // The size 4 and the real time match victim.txt, so only the path checks can stop each line.
    // Twelve lines are skipped: three file paths that leave the destination by .., by an absolute
    // path or through the symlink; three malformed file lines; two folders outside; one key the
    // install did not make; and three links outside the entry folders. UninstallDone is not
    // skipped.
    std::ofstream(dest_ + "setup.log")
        << "RemoveFile=../outside/victim.txt:4:" << age << "\n"
        << "RemoveFile=" << outside << "victim.txt:4:" << age << "\n"
        << "RemoveFile=link/victim.txt:4:" << age << "\n"
        << "RemoveFile=victim.txt\nRemoveFile=victim.txt:x:1\nRemoveFile=:::\n"
        << "RemoveDir=" << outside << "empty/\n"
        << "RemoveDir=" << dest_ << "../\n"
        << "RemoveKey=SOFTWARE\\Other\\\n"
        << "RemoveLink=" << home_.Root() << "/home/Desktop/notes.txt\n"
        << "RemoveLink=" << ApplicationsDir() << "../../outside/victim.txt\n"
        << "RemoveLink=" << outside << "victim.txt\n"
        << "UninstallDone=done\n";
    Uninstall();
    EXPECT_TRUE(fs::exists(outside + "victim.txt"));
    EXPECT_TRUE(fs::exists(outside + "empty"));
    EXPECT_TRUE(fs::exists(home_.Root() + "/home/Desktop/notes.txt"));
    EXPECT_TRUE(Registry().KeyExists("SOFTWARE\\Other"));
    EXPECT_EQ(skipped_.size(), 12u);
    // The log itself is still removed.
    EXPECT_FALSE(fs::exists(dest_ + "setup.log"));
}

TEST_F(InstallTest, AnInstallationKilledDuringTheCopyLeavesALogThatAnUninstallReplays) {
    ReadScript(Script());
    // The test forks so that SIGKILL ends only the child in the middle of the copy, leaving the
    // destination and the log as a crash would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Installer installer(state_, progress_, source_.Path() + "qvlsetup");
        progress_.onFile = [](const std::string& name) {
            if (name == "modules/pc.qvm") {
                ::kill(::getpid(), SIGKILL);
            }
        };
        installer.Copy();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Files copied before the kill are already in the log on disk.
    EXPECT_NE(Log().find("RemoveFile=lang_eng.qvm:4000:"), std::string::npos);

    Uninstall();
    // Without its last line the log stays, and with it the folder and
    // whatever the copy had not logged yet.
    EXPECT_EQ(Contents(dest_), (std::vector<std::string>{"modules", "setup.log"}));
}

TEST_F(InstallTest, ACancelledCopyStopsAtOnceAndKeepsItsLog) {
    ReadScript(Script());
    Installer installer(state_, progress_, source_.Path() + "qvlsetup");
    progress_.onFile = [&installer](const std::string& name) {
        if (name == "faq_ger.txt") {
            // Cancel is called from inside the progress callback.
            installer.Cancel();
        }
    };
    EXPECT_FALSE(installer.Copy());
    // Copy returns false and reports no file after the one during which it was cancelled, yet that
    // file is already logged.
    EXPECT_EQ(progress_.files, (std::vector<std::string>{"qvl98", "faq_ger.txt"}));
    EXPECT_NE(Log().find("RemoveFile=faq_ger.txt"), std::string::npos);
}

TEST_F(InstallTest, CopyFailuresNameTheFile) {
    ReadScript(Script());
    fs::remove(source_.Path() + "faq_ger.txt");
    Installer missing(state_, progress_, source_.Path() + "qvlsetup");
    try {
        missing.Copy();
        FAIL() << "no error";
    } catch (const InstallError& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to open " + source_.Path() + "faq_ger.txt");
        // The message for a missing file names its full source path; Plain() is false here and
        // true for the damaged archive below.
        EXPECT_FALSE(error.Plain());
    }
    source_.Write("faq_ger.txt", "FAQ");
    source_.Write("MODULES.RAR", "not an archive");
    Installer damaged(state_, progress_, source_.Path() + "qvlsetup");
    try {
        damaged.Copy();
        FAIL() << "no error";
    } catch (const InstallError& error) {
        EXPECT_EQ(std::string(error.what()), "Error extracting: @MODULES.RAR");
        EXPECT_TRUE(error.Plain());
    }
}

TEST_F(InstallTest, GermanCdInstallationWithoutGroupOrDesktopEntry) {
    state_.language = SetupLanguage::Deutsch;
    const std::string cd = source_.Path() + "cdstart/";
    fs::create_directories(cd);
    for (const char* name : {"qvl98", "faq_ger.txt", "lang_eng.qvm", "MODULES.RAR"}) {
        fs::copy(source_.Path() + name, cd + name);
    }
    std::string script = Script();
    // 13 is the length of "Source=%Self%", so the source becomes the cdstart subfolder.
    script.replace(script.find("Source=%Self%"), 13, "Source=%Self%cdstart");
    ReadScript(script);
    Installer installer(state_, progress_, source_.Path() + "qvlsetup");
    ASSERT_TRUE(installer.Copy());
    installer.WriteRegistry();
    installer.Integrate({false, true, false});
    Registry user;
    ASSERT_TRUE(user.OpenKey(kSettingsKey, false));
    EXPECT_EQ(user.ReadString("AltModDir"), cd);
    // The German setup records lang_ger.qvm although only lang_eng.qvm was installed.
    EXPECT_EQ(user.ReadString("Language-Module"), "lang_ger.qvm");
    // Only the word for copying is translated; the group name comes from the script.
    EXPECT_EQ(progress_.groups.front(), "Kopiere Program");
    // With no program group, the shared applications folder is never logged for removal.
    EXPECT_EQ(Log().find("RemoveDir=" + ApplicationsDir()), std::string::npos);
    EXPECT_EQ(Contents(ApplicationsDir()), std::vector<std::string>{"QVL98.desktop"});
    EXPECT_EQ(Contents(home_.Root() + "/home/Desktop"), std::vector<std::string>{});
}

TEST_F(InstallTest, GermanProgramGroupNames) {
    state_.language = SetupLanguage::Deutsch;
    Install({false, false, true});
    EXPECT_EQ(Contents(ApplicationsDir()),
              (std::vector<std::string>{
                  "Quorvel 98", "Quorvel 98/Häufig gestellte Fragen (FAQ).desktop",
                  "Quorvel 98/QVL98 deinstallieren.desktop", "Quorvel 98/QVL98.desktop"}));
}

TEST_F(InstallTest, RegistryAndEntryFailuresAreToldAndTheLogKeepsWhatWasDone) {
    ReadScript(Script());
    Installer installer(state_, progress_, source_.Path() + "qvlsetup");
    ASSERT_TRUE(installer.Copy());
    // Neither the registry's folder nor the desktop entry can be made.
    fs::create_directories(home_.Root() + "/config");
    std::ofstream(home_.Root() + "/config/quorvel98") << "in the way";
    fs::create_directories(home_.Root() + "/home/Desktop/QVL98.desktop");
    const std::vector<std::string> registry = installer.WriteRegistry();
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_NE(registry[0].find("quorvel98"), std::string::npos) << registry[0];
    const std::vector<std::string> entries = installer.Integrate({true, true, false});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("Desktop/QVL98.desktop"), std::string::npos) << entries[0];
    const std::string log = Log();
    // The log still names the settings key and lacks the desktop link, and its applications entry
    // is followed directly by UninstallDone.
    EXPECT_NE(log.find("RemoveKey=SOFTWARE\\Quorvel 98\\\n"), std::string::npos);
    EXPECT_EQ(log.find("RemoveLink=" + home_.Root() + "/home/Desktop/"), std::string::npos);
    EXPECT_NE(log.find("RemoveLink=" + ApplicationsDir() + "QVL98.desktop\nUninstallDone="),
              std::string::npos)
        << log;
}

TEST_F(InstallTest, EntriesNeedAPlainNameOnlyWhenAnyIsWanted) {
    std::string script = Script();
    // 10 is the length of "Link=QVL98"; the name "../QVL98" would point outside the entry folders.
    script.replace(script.find("Link=QVL98"), 10, "Link=../QVL98");
    ReadScript(script);
    Installer installer(state_, progress_, source_.Path() + "qvlsetup");
    ASSERT_TRUE(installer.Copy());
    installer.WriteRegistry();
    // When no entry is wanted, the bad name is not checked, so there is no error.
    EXPECT_EQ(installer.Integrate({false, false, false}), std::vector<std::string>{});
    // The script is read again into the same state for a second installer that does want the
    // desktop entry.
    ReadScript(script);
    Installer again(state_, progress_, source_.Path() + "qvlsetup");
    ASSERT_TRUE(again.Copy());
    again.WriteRegistry();
    EXPECT_EQ(
        again.Integrate({true, false, false}),
        std::vector<std::string>{"Cannot make the entries named \"../QVL98\": not a file name"});
    EXPECT_EQ(Contents(home_.Root() + "/home/Desktop"), std::vector<std::string>{});
    // Nothing is written at the desktop or one level up, where ../QVL98 would land.
    EXPECT_EQ(Contents(home_.Root() + "/QVL98.desktop"), std::vector<std::string>{});
}

TEST_F(InstallTest, SilentModeInstallsWithTheDefaultsAndUninstallsWithoutAsking) {
    source_.Write("setup.ini", Script() + "WelcomeMsg=Welcome\r\n");
    const std::string other = home_.Root() + "/home/elsewhere/";
    std::ostringstream out;
    std::ostringstream err;
    SilentSetup setup(source_.Path(), source_.Path() + "qvlsetup", out, err);
    SetupOptions options;
    options.silent = true;
    options.script = source_.Path() + "setup.ini";
    options.dest = other;
    options.minimum = true;
    options.menu = true;
    options.group = false;
    ASSERT_EQ(setup.Run(options), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // Silent mode prints the welcome text and answers the folder question with Yes by itself;
    // everything from Step 2 on is taken from the output itself, so only this beginning is
    // compared.
    EXPECT_EQ(out.str(), "Welcome\n" + other + " doesn't exist. Do you want to create it? Yes\n" +
                             " Step 1: Select destination directory " + other + "\n" +
                             out.str().substr(out.str().find(" Step 2")));
    EXPECT_NE(out.str().find("Copying Program\nCopying Modules\n Step 4: Integration \n"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(fs::exists(other + "modules/pc.qvm"));
    EXPECT_TRUE(fs::exists(ApplicationsDir() + "QVL98.desktop"));
    EXPECT_TRUE(fs::exists(home_.Root() + "/home/Desktop/QVL98.desktop"));
    // Setting group to false leaves no program group.
    EXPECT_FALSE(fs::exists(ApplicationsDir() + "Quorvel 98"));

    std::ostringstream removed;
    options = SetupOptions{};
    options.script = other + "setup.log";
    EXPECT_EQ(SilentSetup(WindowsDir(), WindowsDir() + "qvlsetup", removed, err).Run(options), 0);
    // The silent uninstall prints its question with the literal backslash-n and answers Yes
    // without asking.
    EXPECT_EQ(removed.str(), "Remove QVL98?\\nAll of it? Yes\nQVL98 is gone.\\nBye.\n");
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(Contents(ApplicationsDir()), std::vector<std::string>{});
}

TEST_F(InstallTest, SilentModeFailsWithAClearMessage) {
    // The third script is a log without its last line; it is still carried out and then reported
    // as cut short.
    const struct {
        const char* name;
        std::string script;
        std::string error;
    } cases[] = {
        {"required file", "Source=%Self%\r\nReqFile=missing.so\r\n",
         "qvlsetup: Could not find neccessary file to run setup: missing.so\n"},
        {"nothing chosen", "Dest=" + dest_ + "\r\nGroup=Empty\r\nEnd\r\n",
         "qvlsetup: Nothing to install\n"},
        {"a log cut short", "RemoveFile=gone:1:1\r\n",
         "qvlsetup: " + source_.Path() +
             "setup.ini ends before its last line; what it lists was "
             "removed\n"},
    };
    // Each case rewrites setup.ini and expects exit code 1 with a single line on the error stream,
    // prefixed by the setup program's name.
    for (const auto& c : cases) {
        source_.Write("setup.ini", c.script);
        std::ostringstream out;
        std::ostringstream err;
        SetupOptions options;
        options.script = source_.Path() + "setup.ini";
        EXPECT_EQ(SilentSetup(source_.Path(), source_.Path() + "qvlsetup", out, err).Run(options),
                  1)
            << c.name;
        EXPECT_EQ(err.str(), c.error) << c.name;
    }
}

}  // namespace
}  // namespace qvl::test
