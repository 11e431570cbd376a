/*
 * Drives the TForm1 setup wizard through its steps by clicking widgets found by object name, and
 * checks the step shown, which buttons are enabled, the texts, the copied files and the code sent
 * by finished. Open writes and reads a script whose Dest lies under the isolated home and does not
 * yet exist, then builds the form with a free-space function that always returns 1 << 30 bytes.
 * ScriptedPrompter answers every question with yes unless a test queues other answers. The last
 * test checks the message box that QtSetupPrompter really shows.
 */
#include "setup/wizard/tform1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "platform/folders.h"
#include "platform/isolatedhome.h"
#include "rar/rarfixture.h"
#include "setup/scriptedprompter.h"
#include "setup/scriptreader.h"
#include "setup/wizard/qtsetupprompter.h"
#include "support/guienvironment.h"

namespace qvl::test {
namespace {

namespace fs = std::filesystem;

// This is registered during static initialisation, so gtest sets it up before any test builds a
// widget.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment<QApplication>);

class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The Desktop folder must exist for the desktop link checked at the end to be written
        // there.
        fs::create_directories(home_.Root() + "/home/Desktop");
        source_.Write("qvl98", std::string(100000, 'v'));
        fs::permissions(source_.Path() + "qvl98", fs::perms::owner_exec, fs::perm_options::add);
        source_.Write("faq_ger.txt", "FAQ");
        source_.Write("qvlsetup", "setup");
        source_.Write("modules.rar", RarBytes(RarFormat::Rar4, {File("modules/pc.qvm", "pc")}));
        // dest_ is never created here, so the first Next asks whether to create it.
        dest_ = home_.Root() + "/home/qvl98/";
    }

    void Open(SetupLanguage language, const std::string& groups) {
        state_.language = language;
        state_.setupDir = source_.Path();
        ASSERT_TRUE(ScriptReader(state_, prompter_)
                        .Read(source_.Write("setup.ini", "Source=%Self%\nDest=" + dest_ +
                                                             "\nLink=QVL98\nPGroup=QVL98\n"
                                                             "UIDone=Done\n" +
                                                             groups)));
        form_ = std::make_unique<TForm1>(
            state_, prompter_, source_.Path() + "qvlsetup",
            [](const std::string&) { return std::optional<std::uint64_t>(1ULL << 30); });
        form_->show();
    }

    // A missing name fails the test with that name, but nullptr is still returned to the caller.
    template <typename Widget>
    Widget* Find(const char* name) const {
        auto* widget = form_->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    bool Visible(const char* name) const { return Find<QWidget>(name)->isVisible(); }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }

    IsolatedHome home_;
    TempDir source_;
    std::string dest_;
    SetupState state_;
    ScriptedPrompter prompter_;
    std::unique_ptr<TForm1> form_;
};

constexpr const char* kTwoGroups =
    "Group=Program\nAdditems=qvl98\nAdditems=faq_ger.txt\nEnd\n"
    "Group=Modules\nAdditems=@modules.rar\nEnd\n";

TEST_F(WizardTest, AllStepsOnceThenTheViewerIsInstalledAndTheProgramEnds) {
    Open(SetupLanguage::English, kTwoGroups);
    QSignalSpy finished(form_.get(), &TForm1::finished);
    EXPECT_EQ(form_->windowTitle(), "QVL98 Setup v1.0");
    EXPECT_EQ(Find<QLabel>("Label3")->text().toStdString(), "Source: " + source_.Path());
    EXPECT_EQ(Find<QLineEdit>("sourceb")->text().toStdString(), dest_);
    EXPECT_TRUE(Visible("step1"));
    EXPECT_FALSE(Visible("step2"));
    EXPECT_FALSE(Enabled("Button2"));

    // Button3 is Next; the default yes lets the wizard create the destination folder.
    Click("Button3");
    EXPECT_EQ(prompter_.shown, std::vector<std::string>{
                                   "ask:" + dest_ + " doesn't exist. Do you want to create it?"});
    EXPECT_EQ(form_->CurrentStep(), 2);
    EXPECT_TRUE(Visible("step2"));
    EXPECT_TRUE(Enabled("Button2"));
    EXPECT_TRUE(Enabled("Button3"));
    // With two groups the presets are pointless.
    EXPECT_FALSE(Visible("Button4"));
    EXPECT_FALSE(Visible("Button5"));
    // The checked files hold 100000 + 3 bytes, which is about 97.7 KB and shows as "097 KB". The
    // free space is 1073741824 bytes, which is 1048576 KB, shown with a dot as the thousands
    // separator.
    EXPECT_EQ(Find<QLabel>("totals")->text(), "097 KB");
    EXPECT_EQ(Find<QLabel>("frees")->text(), "1048.576 KB");
    auto* list = Find<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "000 KB");
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // With no group checked, Next is disabled.
    EXPECT_FALSE(Enabled("Button3"));
    // A click on the row's name toggles it like one on its box.
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(Enabled("Button3"));

    Click("Button2");
    EXPECT_EQ(form_->CurrentStep(), 1);
    Click("Button3");
    EXPECT_EQ(form_->CurrentStep(), 2);

    Click("Button3");
    EXPECT_TRUE(Visible("step3"));
    EXPECT_FALSE(Enabled("Button2"));
    EXPECT_FALSE(Enabled("Button3"));
    // The copy runs without blocking the test, so it waits up to 10 s for step 4.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form_->CurrentStep() == 4; }, 10000));
    EXPECT_EQ(Find<QLabel>("what")->text(), "Copying Program");
    EXPECT_TRUE(Visible("step4"));
    EXPECT_EQ(Find<QPushButton>("Button3")->text(), "Finish");
    EXPECT_TRUE(Find<QCheckBox>("desklnk")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("menulnk")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("proggr")->isChecked());
    EXPECT_TRUE(fs::exists(dest_ + "qvl98"));
    // The Modules group was left unchecked, so nothing from modules.rar is unpacked.
    EXPECT_FALSE(fs::exists(dest_ + "modules"));

    // Finish emits finished(0), hides the form, writes the links and completes the log.
    Click("Button3");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(fs::exists(home_.Root() + "/home/Desktop/QVL98.desktop"));
    EXPECT_TRUE(fs::exists(ApplicationsDir() + "QVL98/QVL98.desktop"));
    EXPECT_NE(ReadFile(dest_ + "setup.log").find("UninstallDone=Done\n"), std::string::npos);
}

// With three groups the two preset buttons appear. Button4 unchecks the third group but leaves the
// second checked, and Button5 checks the third group again.
TEST_F(WizardTest, GermanTextsAndThePresetsOfThreeGroups) {
    Open(SetupLanguage::Deutsch,
         std::string(kTwoGroups) + "Group=Mehr\nAdditems=faq_ger.txt\nEnd\n");
    EXPECT_EQ(Find<QGroupBox>("step1")->title(), " Schritt 1: Zielverzeichnis wählen ");
    EXPECT_EQ(Find<QPushButton>("Button1")->text(), "Abbrechen");
    EXPECT_EQ(Find<QPushButton>("Button2")->text(), "< Zurück");
    EXPECT_EQ(Find<QLabel>("Label3")->text().toStdString(), "Quellverzeichnis: " + source_.Path());
    Click("Button3");
    EXPECT_EQ(Find<QGroupBox>("step2")->title(), " Schritt 2: Auswahl der Komponenten");
    EXPECT_EQ(Find<QTreeWidget>("ListView1")->headerItem()->text(1), "Größe");
    EXPECT_TRUE(Visible("Button4"));
    Click("Button4");
    EXPECT_FALSE(state_.groups[2].checked);
    EXPECT_TRUE(state_.groups[1].checked);
    Click("Button5");
    EXPECT_TRUE(state_.groups[2].checked);
}

TEST_F(WizardTest, ARefusedDestinationKeepsStepOneAndTheOldFolder) {
    Open(SetupLanguage::English, kTwoGroups);
    // A no answer to creating the new folder keeps step 1, puts the old folder back in the field
    // and creates nothing.
    prompter_.answers = {false};
    Find<QLineEdit>("sourceb")->setText(QString::fromStdString(home_.Root() + "/elsewhere"));
    Click("Button3");
    EXPECT_EQ(form_->CurrentStep(), 1);
    EXPECT_EQ(Find<QLineEdit>("sourceb")->text().toStdString(), dest_);
    EXPECT_FALSE(fs::exists(home_.Root() + "/elsewhere"));
}

TEST_F(WizardTest, CancelDuringTheCopyEndsAtOnceKeepingTheLog) {
    // 64 << 20 is 67108864 bytes, so the copy is still running, on step 3, when Cancel is clicked.
    source_.Write("big.dat", std::string(64 << 20, 'b'));
    Open(SetupLanguage::English, "Group=Big\nAdditems=big.dat\nEnd\nGroup=Small\nEnd\n");
    QSignalSpy finished(form_.get(), &TForm1::finished);
    Click("Button3");
    Click("Button3");
    ASSERT_EQ(form_->CurrentStep(), 3);
    prompter_.answers = {true};
    // A confirmed Cancel emits finished(1) at once. The 50 ms wait then shows that the wizard
    // never reaches step 4, and the log lacks UninstallDone.
    Click("Button1");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
    QTest::qWait(50);
    EXPECT_EQ(form_->CurrentStep(), 3);
    const std::string log = ReadFile(dest_ + "setup.log");
    EXPECT_EQ(log.find("UninstallDone"), std::string::npos);
    EXPECT_EQ(prompter_.shown.back(), "ask:Are you sure that you want to cancel?");
}

TEST(QtSetupPrompter, BoxesNameTheirButtonsInTheSetupLanguage) {
    SetupState state;
    state.language = SetupLanguage::Deutsch;
    state.application = "QVL98";
    QtSetupPrompter prompter(state);
    QStringList seen;
    // The zero-delay timer fires inside the modal box's event loop, records what the box shows and
    // clicks No, so AskYesNo returns false. The CR in the question is shown as a line break, and
    // the box's title is the application name.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen << box->windowTitle() << box->text() << box->button(QMessageBox::Yes)->text()
             << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(prompter.AskYesNo("Wirklich?\rAlles?"));
    EXPECT_EQ(seen, (QStringList{"QVL98", "Wirklich?\nAlles?", "Ja", "Nein"}));
}

}  // namespace
}  // namespace qvl::test
