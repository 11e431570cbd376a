// The update dialog over a scripted transfer: the catalogue's rows, the
// one-server rule, Select all / Unselect all, and a download run that ends in
// the hand-over to the update installation.
#include "viewer/updatewindows/tupgrade.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/updates/scriptedtransfer.h"
#include "viewer/updates/scriptedupdateui.h"

namespace qvl {
namespace {

// The catalogue has a notice, two servers and two modules of 1,500,000 and 2,048 bytes. Sizes show
// as whole kibibytes with a "." between thousands: 1,500,000 / 1024 = 1464.8, shown as "1.464 KB",
// and both modules together, 1,502,048 / 1024 = 1466.8, show as "1.466 KB".
const char* const kCatalogue =
    "notice::Welcome\n"
    "server::First::Here::http::none::no::one.example::pub::::::\n"
    "server::Second::There::ftp::none::yes::two.example::pub::21::anon::secret\n"
    "module::pc.qvm::0::PC::PC games::pc.qvu::1500000\n"
    "module::nes.qvm::0::NES::NES games::nes.qvu::2048\n"
    "end\n";

// Every transfer the dialog makes plays the same script.
class SharedTransfer : public net::FileTransfer {
  public:
    // Keeps only a reference, so script_ must outlive every transfer the dialog creates. All
    // transfers record into the same script_.requests.
    explicit SharedTransfer(test::ScriptedTransfer& script) : script_(script) {}
    net::TransferResult Fetch(const net::TransferRequest& r, const ProgressSink& p) override {
        return script_.Fetch(r, p);
    }
    void Abort() override { script_.Abort(); }

  private:
    test::ScriptedTransfer& script_;
};

class TupgradeTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test. XDG_CONFIG_HOME points the settings at a private folder. Each
    // scripted file has its bytes and its result.
    void init() {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.Path()));
        program_.Write("lang_eng.qvm", {"VERSION=1.42", "LANGUAGE=English", "1191=Start download",
                                        "1205=Selected: %s", "1214=BROKEN", "1215=NOTHING NEW",
                                        "1216=SOME FAILED"});
        language_.LoadLanguage("lang_eng.qvm");
        script_.files = {{"update.ini", {kCatalogue, test::Succeeded("update.ini", 0)}},
                         {"pc.qvu", {"pc", test::Succeeded("pc.qvu", 2)}},
                         {"nes.qvu", {"nes", test::Succeeded("nes.qvu", 3)}}};
        Settings settings;
        settings.downldir = downloads_.Path();
        // Every transfer shares script_. The settings send downloads to downloads_. The hand-over
        // is recorded in installed_ instead of starting an install.
        services_ = {[this] { return std::make_unique<SharedTransfer>(script_); },
                     [settings] { return settings; },
                     [this] { return temp_.Path(); },
                     program_.Path(),
                     [this](const std::string& folder) { installed_.push_back(folder); },
                     [](const std::string&) { return std::string(); },
                     [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); }};
    }

    void choosingAndDownloadingHandsTheFolderOver() {
        Tupgrade dialog(language_, prompter_, services_, nullptr);
        QSignalSpy finished(&dialog, &Tupgrade::Finished);
        // false means the check is not silent: the dialog opens and the catalogue notice is shown
        // as information.
        dialog.Check(false);
        QTRY_VERIFY(dialog.isVisible());
        QCOMPARE(prompter_.asked, std::vector<std::string>{"information: Welcome"});
        auto* servers = dialog.findChild<QTreeWidget*>("servers");
        auto* modules = dialog.findChild<QTreeWidget*>("modules");
        auto* start = dialog.findChild<QPushButton*>("sdownload");
        auto* size = dialog.findChild<QLabel*>("Label3");
        QCOMPARE(servers->topLevelItemCount(), 2);
        QCOMPARE(modules->topLevelItemCount(), 2);
        QCOMPARE(modules->topLevelItem(0)->text(3), QString("1.464 KB"));
        QCOMPARE(size->text(), QString("Selected: 1.466 KB"));
        // The Start download button stays disabled until a server is ticked.
        QVERIFY(!start->isEnabled());

        // A second server cannot be added to the first.
        servers->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QVERIFY(start->isEnabled());
        // Ticking the first server while the second is ticked moves the tick to the first.
        servers->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(servers->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(servers->topLevelItem(1)->checkState(0), Qt::Unchecked);
        servers->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        servers->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QVERIFY(start->isEnabled());

        // Button6 unselects every module, so the size reads "Selected:  KB", with no digits for 0
        // bytes, and Start download is disabled again.
        QTest::mouseClick(dialog.findChild<QPushButton*>("Button6"), Qt::LeftButton);
        QCOMPARE(size->text(), QString("Selected:  KB"));
        QVERIFY(!start->isEnabled());
        modules->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(size->text(), QString("Selected: 2 KB"));

        // Only nes.qvu is fetched, from the second server with resume on. The download folder is
        // handed over and the row gets the "Downloaded - " prefix.
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(installed_, std::vector<std::string>{downloads_.Path()});
        const net::TransferRequest& last = script_.requests.back();
        QCOMPARE(last.remoteFile, std::string("nes.qvu"));
        QCOMPARE(last.host, std::string("two.example"));
        QVERIFY(last.resume);
        QCOMPARE(script_.requests.size(), std::size_t{2});  // the catalogue and nes.qvu
        QCOMPARE(modules->topLevelItem(0)->text(0), QString("PC games"));
        QCOMPARE(modules->topLevelItem(1)->text(0), QString("Downloaded - NES games"));
    }

    // The server failed, not a file: the box, then only Abort is usable, and
    // Abort closes without the hand-over.
    void anHttpErrorStopsTheRunAndLeavesOnlyAbort() {
        // With pc.qvu missing from the script, its fetch fails with "404 Not Found".
        script_.files.erase("pc.qvu");
        Tupgrade dialog(language_, prompter_, services_, nullptr);
        QSignalSpy finished(&dialog, &Tupgrade::Finished);
        dialog.Check(false);
        QTRY_VERIFY(dialog.isVisible());
        auto* folder = dialog.findChild<QLineEdit*>("downldir");
        // Typed without its trailing "/", which the local file names need.
        const std::string typed = downloads_.Path() + "sub";
        std::filesystem::create_directory(typed);
        folder->setText(QString::fromStdString(typed));
        emit folder->editingFinished();
        // On editingFinished the dialog appends the missing "/", and local file names are built
        // from that text.
        QCOMPARE(folder->text().toStdString(), typed + "/");
        dialog.findChild<QTreeWidget*>("servers")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // Emptied so that only the download's error is counted.
        prompter_ = {};
        QTest::mouseClick(dialog.findChild<QPushButton*>("sdownload"), Qt::LeftButton);
        QTRY_COMPARE(prompter_.asked.size(), std::size_t{1});
        QCOMPARE(prompter_.asked[0], std::string("error: 404 Not Found"));
        QCOMPARE(script_.requests.back().localFile, typed + "/pc.qvu");
        QVERIFY(dialog.isVisible());
        // After the error both group boxes are disabled, leaving Abort (Button2) as the only way
        // out.
        QVERIFY(!dialog.findChild<QGroupBox*>("GroupBox2")->isEnabled());
        QVERIFY(!dialog.findChild<QGroupBox*>("GroupBox3")->isEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(finished.count(), 1);
        QVERIFY(installed_.empty());
    }

    void silentCheckWithNothingNewShowsNothing() {
        // The only module listed is the language module already installed, so there is nothing
        // new.
        script_.files["update.ini"].bytes =
            "notice::Hello\nmodule::lang_eng.qvm::0::PC::x::x::1\nend\n";
        Tupgrade dialog(language_, prompter_, services_, nullptr);
        QSignalSpy finished(&dialog, &Tupgrade::Finished);
        dialog.Check(true);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!dialog.isVisible());
        // A silent check with nothing new never shows the dialog, but the notice is still shown.
        QCOMPARE(prompter_.asked, std::vector<std::string>{"information: Hello"});
    }

    // The objects are shared by every test, so prompts, requests and hand-overs are reset here;
    // script_.files and the language are set again in init.
    void cleanup() {
        prompter_ = {};
        script_.requests.clear();
        installed_.clear();
    }

  private:
    // config_ and program_ come before language_ and the services that use their paths.
    test::TempDir config_;
    test::TempDir temp_;
    test::TempDir downloads_;
    test::LanguageFolder program_;
    Language language_{program_.Path()};
    test::ScriptedUpdatePrompter prompter_;
    test::ScriptedTransfer script_;
    Tupgrade::Services services_;
    std::vector<std::string> installed_;
};

}  // namespace
}  // namespace qvl

QTEST_MAIN(qvl::TupgradeTest)
#include "tupgrade_test.moc"
