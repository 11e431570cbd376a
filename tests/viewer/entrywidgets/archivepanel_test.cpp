/*
 * Exercises ArchivePanel, the panel that lists the files of one game in a RAR archive and extracts
 * all of them or the selected ones. Each test builds a RAR5 archive in a temporary folder, writes
 * it as CHEATS.QVM and shows it under the game "Game". The fixture replaces the folder picker, the
 * file opener and the message box with lambdas that record their calls, and answers yes/no
 * questions with a scripted prompter. Extraction ends with the ExtractionEnded signal, which the
 * helpers wait for before they look at the files written.
 */
#include "viewer/entrywidgets/archivepanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "rar/rarfixture.h"
#include "support/guienvironment.h"
#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/entrywidgets/textractdlg.h"
#include "viewer/language/applylanguage.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

using test::File;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registered during static initialisation, so the application object exists before any fixture
// builds a widget; the pointer is kept only to make the call happen.
const auto* const kGui =
    ::testing::AddGlobalTestEnvironment(new test::GuiEnvironment<QApplication>);

class ArchivePanelTest : public ::testing::Test {
  protected:
    // The language is loaded before the panel is built, so captions such as Packed and the Create
    // %s? question come from these entries.
    void SetUp() override {
        folder_.Write("lang_eng.qvm",
                      {"VERSION=1.42", "LANGUAGE=English", "1096=Archive", "1100=Extract",
                       "1105=File", "1106=Size", "1107=Packed", "1108=Date", "1109=Path",
                       "1156=Pick a folder", "1157=Extracted.", "1158=Failed.", "1176=Create %s?"});
        language_.LoadLanguage("lang_eng.qvm");
        panel_ = new ArchivePanel(language_, prompter_, *extractdlg_, &window_);
        // The services are, in order: the folder picker, which records its title and returns
        // picked_; the file opener; the message box; and a function of a string that always
        // answers 1 << 40.
        panel_->SetServices(
            {[this](const QString& title) {
                 pickerTitles_.push_back(title.toStdString());
                 return picked_;
             },
             [this](const QString& path) { opened_.push_back(path.toStdString()); },
             [this](const QString& text) { messages_.push_back(text.toStdString()); },
             [](const std::string&) { return std::uint64_t{1} << 40; }});
        panel_->SetDefaultDestination(Default());
        // Opening a file from the list extracts it below this folder, in QVL_RAR.TMP.
        panel_->SetTempDir([this] { return dir_.Path() + "temp/"; });
        window_.resize(640, 480);
        window_.show();
        // Clicks and focus changes need a shown, exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    void Show(const std::vector<RarWriterEntry>& entries) {
        Show(test::RarBytes(RarFormat::Rar5, entries));
    }
    // The last argument is the caption that the panel puts in front of its messages, as the test
    // of an entry without files shows.
    void Show(const std::string& bytes) {
        panel_->ShowArchive(dir_.Write("CHEATS.QVM", bytes), "Game", "The cheat files",
                            "Doom II [CHEATS]");
    }
    template <typename T>
    T* Control(const char* name) const {
        T* control = panel_->findChild<T*>(name);
        if (control == nullptr) {
            // Fails the test here instead of crashing where the control is used.
            throw std::logic_error(std::string("no control ") + name);
        }
        return control;
    }
    QTreeWidget* Files() const { return Control<QTreeWidget>("rarfiles"); }
    // Clicks extract and waits until the extraction has ended.
    bool Extract() {
        // The spy is made before the click, so an extraction that ends inside the click is still
        // counted; only otherwise does the helper wait, for at most ten seconds.
        QSignalSpy ended(panel_, &ArchivePanel::ExtractionEnded);
        QTest::mouseClick(Control<QPushButton>("extract"), Qt::LeftButton);
        return ended.count() > 0 || ended.wait(10000);
    }
    std::string Default() const { return dir_.Path() + "default/"; }
    std::string Destination() const { return dir_.Path() + "dest/"; }

    test::TempDir dir_;
    test::LanguageFolder folder_;
    Language language_{folder_.Path()};
    test::ScriptedPrompter prompter_;
    QWidget window_;
    // Declared after window_, so the window exists when this initializer runs; as a child of the
    // window, the dialog is deleted with it, and so is panel_.
    Textractdlg* extractdlg_ = new Textractdlg(&window_);
    ArchivePanel* panel_ = nullptr;
    QString picked_;
    std::vector<std::string> pickerTitles_;
    std::vector<std::string> opened_;
    std::vector<std::string> messages_;
};

// Rows match the game folder without regard to case, so GAME/ and game/ both count and OTHERGAME/
// does not; the file column shows readme.txt without its folder, and the hidden full column shows
// the path in the archive.
TEST_F(ArchivePanelTest, ListsTheEntrysFilesInItsColumns) {
    Show({File("GAME/readme.txt", std::string(1536, 'r')), File("game/sub/b.txt", "b"),
          File("OTHERGAME/x.txt", "x")});
    EXPECT_EQ(panel_->title(), "Archive");
    EXPECT_EQ(Control<QPlainTextEdit>("arcdesc")->toPlainText(), "The cheat files");
    QTreeWidget* files = Files();
    ASSERT_EQ(files->topLevelItemCount(), 2);
    EXPECT_EQ(files->headerItem()->text(ArchivePanel::PackedColumn), "Packed");
    EXPECT_TRUE(files->isColumnHidden(ArchivePanel::FullColumn));
    QTreeWidgetItem* first = files->topLevelItem(0);
    EXPECT_EQ(first->text(ArchivePanel::FileColumn), "readme.txt");
    EXPECT_EQ(first->text(ArchivePanel::SizeColumn), "1536");
    EXPECT_EQ(first->text(ArchivePanel::TimeColumn), "12:34");
    EXPECT_EQ(files->topLevelItem(1)->text(ArchivePanel::FullColumn), "game/sub/b.txt");
    // Control throws when a name is missing, so this loop checks that every named control exists.
    for (const char* name : {"Label1", "arcdescl", "Label2", "rardest", "Button1", "Label7",
                             "Button2", "BitBtn2", "Label8"}) {
        Control<QWidget>(name);
    }
}

// The German file names only the five language columns, so the caption of the full-path column
// stays Full.
TEST_F(ArchivePanelTest, TheColumnCaptionsFollowTheLanguage) {
    folder_.Write("lang_ger.qvm", {"VERSION=1.42", "LANGUAGE=Deutsch", "1105=Datei",
                                   "1106=Gr\xF6\xDF"
                                   "e",
                                   "1107=Gepackt", "1108=Datum", "1109=Pfad"});
    language_.LoadLanguage("lang_ger.qvm");
    ApplyLanguageTo(&window_, language_, true);
    QStringList captions;
    for (int column = ArchivePanel::FileColumn; column <= ArchivePanel::FullColumn; ++column) {
        captions << Files()->headerItem()->text(column);
    }
    EXPECT_EQ(captions.join('|'),
              QString::fromUtf8("Datei|Gr\u00F6\u00DFe|Gepackt|Datum|Pfad|Full"));
}

// With nothing selected, all three files are extracted; two selected rows extract those two and
// the folder sub; BitBtn2 selects every row again. extractedCount adds up over the three runs: 3 +
// 2 + 3.
TEST_F(ArchivePanelTest, ExtractsEveryRowOrOnlyTheSelectedOnes) {
    Show({File("Game/a.txt", "a"), File("Game/b.txt", "b"), File("Game/sub/c.txt", "c")});
    Control<QLineEdit>("rardest")->setText(QString::fromStdString(Destination()));
    ASSERT_TRUE(Extract());
    EXPECT_THAT(test::Tree(Destination()), ElementsAre("a.txt", "b.txt", "sub", "sub/c.txt"));
    EXPECT_THAT(prompter_.notices, ElementsAre("Extracted."));

    std::filesystem::remove_all(Destination());
    Files()->topLevelItem(0)->setSelected(true);
    Files()->topLevelItem(2)->setSelected(true);
    ASSERT_TRUE(Extract());
    EXPECT_THAT(test::Tree(Destination()), ElementsAre("a.txt", "sub", "sub/c.txt"));

    std::filesystem::remove_all(Destination());
    QTest::mouseClick(Control<QPushButton>("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(Files()->selectedItems().size(), 3);
    ASSERT_TRUE(Extract());
    EXPECT_EQ(test::Tree(Destination()).size(), 4u);
    EXPECT_THAT(messages_, IsEmpty());
    EXPECT_EQ(panel_->Handlers().extractedCount, 3 + 2 + 3);
}

// An archive of folders only has nothing to extract: the message starts with the caption given to
// ShowArchive, and the panel is not left busy.
TEST_F(ArchivePanelTest, AnEntryWithoutFilesNamesTheGameAndTab) {
    Show({test::Folder("Game"), test::Folder("Game/empty")});
    QTest::mouseClick(Control<QPushButton>("extract"), Qt::LeftButton);
    EXPECT_THAT(messages_, ElementsAre("Doom II [CHEATS]\nUNRAR: No files to extract"));
    EXPECT_FALSE(panel_->Busy());
}

// The extraction window serves the HTML pages too; cancelling them must not
// stop the panel's component at its next listing.
TEST_F(ArchivePanelTest, ACancelOfOtherArchiveWorkLeavesTheNextListingWhole) {
    extractdlg_->reject();
    Show({File("Game/a.txt", "a"), File("Game/b.txt", "b")});
    EXPECT_EQ(Files()->topLevelItemCount(), 2);
}

TEST_F(ArchivePanelTest, ADamagedFileFailsWithoutABoxOutsideAnUpdateRun) {
    std::string bytes = test::RarBytes(RarFormat::Rar5, {File("Game/bad.txt", "damaged here")});
    // The stored text is found in the archive bytes as written; changing one letter of it leaves
    // the archive listable but makes the extracted data fail its CRC check.
    bytes[bytes.find("damaged here")] = 'D';
    Show(bytes);
    Control<QLineEdit>("rardest")->setText(QString::fromStdString(Destination()));
    ASSERT_TRUE(Extract());
    EXPECT_THAT(messages_, IsEmpty());
    EXPECT_THAT(prompter_.errors, ElementsAre("Failed."));

    // In an update run the failure goes to the message box with the library's error text instead
    // of to the prompter.
    panel_->Handlers().updateRun = true;
    ASSERT_TRUE(Extract());
    EXPECT_THAT(messages_, ElementsAre("UNRAR.DLL: CRC error, data damaged"));
}

// An empty picked_ stands for a cancelled picker; a folder that does not exist is created only
// when the question is answered yes, and a refusal puts the default destination back.
TEST_F(ArchivePanelTest, TheFolderPickerFallsBackToTheDefaultWhenCancelledOrRefused) {
    QLineEdit* rardest = Control<QLineEdit>("rardest");
    rardest->setText("/somewhere/");
    picked_.clear();
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(rardest->text().toStdString(), Default());
    EXPECT_THAT(pickerTitles_, ElementsAre("Pick a folder"));

    const std::string fresh = dir_.Path() + "fresh";
    picked_ = QString::fromStdString(fresh);
    prompter_.answers = {false};  // do not create it
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(rardest->text().toStdString(), Default());

    prompter_.answers = {true};
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(rardest->text().toStdString(), fresh + "/");
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
}

// Return moves focus to the extract button, and leaving the field checks it: a missing folder gets
// a trailing slash and a question to create it, and a refusal restores the default.
TEST_F(ArchivePanelTest, EnterLeavesTheDestinationWhichChecksIt) {
    QLineEdit* rardest = Control<QLineEdit>("rardest");
    // Focus goes only to a widget of the active window.
    QApplication::setActiveWindow(&window_);
    rardest->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([rardest] { return rardest->hasFocus(); }));
    rardest->setText(QString::fromStdString(dir_.Path() + "typed"));
    prompter_.answers = {true};
    QTest::keyClick(rardest, Qt::Key_Return);
    EXPECT_TRUE(Control<QPushButton>("extract")->hasFocus());
    EXPECT_EQ(rardest->text().toStdString(), dir_.Path() + "typed/");
    EXPECT_THAT(prompter_.questions, ElementsAre("Create " + dir_.Path() + "typed/?"));

    rardest->setText(QString::fromStdString(dir_.Path() + "refused"));
    prompter_.answers = {false};
    panel_->rardestExit();
    EXPECT_EQ(rardest->text().toStdString(), Default());
}

// The double-clicked file is extracted with its folders into the temporary folder and handed to
// the opener; no Extracted notice is shown for it.
TEST_F(ArchivePanelTest, ADoubleClickOpensTheFileFromTheTemporaryFolder) {
    Show({File("Game/a.txt", "a"), File("Game/sub/b.txt", "bee")});
    QTreeWidgetItem* item = Files()->topLevelItem(1);
    item->setSelected(true);
    QSignalSpy ended(panel_, &ArchivePanel::ExtractionEnded);
    const QRect row = Files()->visualItemRect(item);
    // An item view takes a double click only on the row its press selected.
    QTest::mouseClick(Files()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(Files()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
    const std::string file = dir_.Path() + "temp/QVL_RAR.TMP/sub/b.txt";
    EXPECT_THAT(opened_, ElementsAre(file));
    EXPECT_EQ(test::ReadFile(file), "bee");
    EXPECT_THAT(prompter_.notices, IsEmpty());
}

}  // namespace
}  // namespace qvl
