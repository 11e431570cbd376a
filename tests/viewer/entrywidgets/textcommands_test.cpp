/*
 * Exercises TextCommands, the context menu of a read-only text view with find, select all, copy,
 * print and save. The fixture gives it the view, a language, a scripted prompter and two callbacks
 * that read document_ and largePrintout_ at each command. It replaces the save dialog with a
 * lambda that returns choice_, and the print dialogs with ScriptedPrintDialogs. Saved files are
 * compared byte for byte with files under QVL_TEXTOUT_EXPECTED, and printouts go to PDF files
 * whose text pdftotext reads back.
 */
#include "viewer/entrywidgets/textcommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "rar/rarfixture.h"
#include "support/readfile.h"
#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/entrywidgets/textfinddialog.h"
#include "viewer/language/applylanguage.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Nothing when the file cannot be read, so that two missing files never match.
std::optional<std::string> ReadAll(const std::string& path) {
    // Binary mode keeps line ends as written, so the DOS and plain texts are each compared with
    // their own line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A system with or without printers; the chosen printer writes a PDF file
// that the test can read back.
class ScriptedPrintDialogs : public PrintDialogs {
  public:
    bool printers = true;
    bool printSelection = false;
    QString pdf;  // the printer's file, or the file chosen without printers
    std::vector<std::string> asked;
    std::vector<std::string> jobTitles;

  protected:
    bool HasPrinters() const override { return printers; }
    // Every job goes to the PDF file pdf and is accepted; the selection range is set only when the
    // test asks for it and the view has a selection, and each job's document name is recorded.
    bool ChoosePrinter(QPrinter& printer, bool hasSelection) override {
        asked.push_back("printer");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (printSelection && hasSelection) {
            printer.setPrintRange(QPrinter::Selection);
        }
        jobTitles.push_back(printer.docName().toStdString());
        return true;
    }
    // An empty pdf stands for a cancelled dialog.
    QString ChoosePdfFile(const QString& proposed) override {
        asked.push_back("pdf file " + proposed.toStdString());
        return pdf;
    }
};

// The text of a printed PDF file.
QString Printed(const QString& pdf) {
    // -layout keeps the page layout and - sends the text to standard output; whatever pdftotext
    // has written when it ends, or when thirty seconds have passed, is returned.
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class TextCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("lang_eng.qvm",
                      {"VERSION=1.42", "LANGUAGE=English", "1153=Not found.", "1154=Made with",
                       "1155=Cheats for", "1159=Search", "1169=Search...", "1170=Select all",
                       "1171=Copy", "1172=Print", "1173=Save as..."});
        language_.LoadLanguage("lang_eng.qvm");
        view_ = new QPlainTextEdit(&window_);
        view_->setReadOnly(true);
        // document_ and largePrintout_ are read through lambdas at each command, so a test can
        // change them after the commands are built.
        commands_ = new TextCommands(
            *view_, language_, prompter_, [this] { return document_; },
            [this] { return largePrintout_; });
        commands_->SetServices({[this](const QString& proposed) {
                                    proposed_.push_back(proposed.toStdString());
                                    return choice_;
                                },
                                print_});
        window_.resize(800, 600);
        window_.show();
    }

    // Commands are found by object name: Find1, SelectAll1, Copy1, N4 for print, and Saveas1.
    QAction* Command(const char* name) const {
        QAction* action = commands_->Menu()->findChild<QAction*>(name);
        if (action == nullptr) {
            // Fails the test here instead of crashing where the command is used.
            throw std::logic_error(std::string("no command ") + name);
        }
        return action;
    }
    QString Selected() const { return view_->textCursor().selectedText(); }
    int SelectionStart() const { return view_->textCursor().selectionStart(); }

    test::TempDir dir_;
    test::LanguageFolder folder_;
    Language language_{folder_.Path()};
    test::ScriptedPrompter prompter_;
    QWidget window_;
    QPlainTextEdit* view_ = nullptr;
    TextCommands* commands_ = nullptr;
    // The print tests rely on the title and on PC and 3/98, which the footer of a whole printout
    // shows as Made with [PC] (3/98).
    TextDocument document_{"Doom II: Hell [CHEATS]", {}, true, "PC", "3/98"};
    bool largePrintout_ = false;
    std::optional<TextCommands::SaveChoice> choice_;
    std::vector<std::string> proposed_;
    // Shared, so the fixture can still read what the dialogs recorded after handing them to the
    // commands.
    std::shared_ptr<ScriptedPrintDialogs> print_ = std::make_shared<ScriptedPrintDialogs>();
};

TEST_F(TextCommandsTest, TheMenuHoldsTheCommandsInOrderWithTheirKeys) {
    QStringList shown;
    for (QAction* action : commands_->Menu()->actions()) {
        shown << (action->isSeparator() ? "-"
                                        : action->text() + " " + action->shortcut().toString());
    }
    EXPECT_EQ(shown.join("|").toStdString(),
              "Search... Ctrl+F|-|Select all Ctrl+A|Copy Ctrl+C|-|Print Ctrl+P|Save as... Ctrl+S");
    EXPECT_EQ(view_->contextMenuPolicy(), Qt::CustomContextMenu);

    // Another language reaches the menu and the find dialog.
    folder_.Write("lang_ger.qvm",
                  {"VERSION=1.42", "LANGUAGE=Deutsch", "1159=Suche", "1169=Suchen..."});
    language_.LoadLanguage("lang_ger.qvm");
    // The German file names only Search and Search...; the find dialog's title and its find button
    // both use the Search entry.
    ApplyLanguageTo(&window_, language_, false);
    EXPECT_EQ(Command("Find1")->text(), "Suchen...");
    EXPECT_EQ(commands_->FindDialog()->windowTitle(), "Suche");
    const auto* findNext = commands_->FindDialog()->findChild<QPushButton*>("findnext");
    ASSERT_NE(findNext, nullptr);
    EXPECT_EQ(findNext->text(), "Suche");
}

TEST_F(TextCommandsTest, FindGoesOnFromTheSelectionWithoutRegardToCase) {
    view_->setPlainText("Alpha beta\nALPHA gamma");
    Command("Find1")->trigger();
    TextFindDialog* search = commands_->FindDialog();
    ASSERT_TRUE(search->isVisible());
    EXPECT_FALSE(search->isModal());
    // The find dialog is modeless and is placed 40 pixels below the top of the window frame.
    EXPECT_EQ(search->y(), window_.frameGeometry().y() + 40);
    auto* findText = search->findChild<QLineEdit*>("findtext");
    QPushButton* next = search->findChild<QPushButton*>("findnext");
    ASSERT_NE(findText, nullptr);
    ASSERT_NE(next, nullptr);
    QTest::keyClicks(findText, "alpha");

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(SelectionStart(), 0);
    EXPECT_EQ(Selected(), "Alpha");
    QTest::mouseClick(next, Qt::LeftButton);
    // The second match starts after "Alpha beta" and its line break, at 11.
    EXPECT_EQ(SelectionStart(), 11);
    EXPECT_EQ(Selected(), "ALPHA");
    // After the last match, two more searches each fail with a notice and keep the selection.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_THAT(prompter_.notices, ElementsAre("Not found.", "Not found."));
    EXPECT_EQ(Selected(), "ALPHA");  // kept, so the search stays at its end
}

// Without a selection, Copy puts no text on the clipboard; after Select all it copies the whole
// plain text.
TEST_F(TextCommandsTest, SelectAllAndCopyPutThePlainTextOnTheClipboard) {
    view_->setPlainText("one\ntwo");
    Command("Copy1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    Command("SelectAll1")->trigger();
    Command("Copy1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo");
}

TEST_F(TextCommandsTest, SaveProposesTheTitleAndWritesTheChosenKind) {
    view_->setPlainText("Tom's <b>\n\na \"q\" & x\n");
    // With choice_ empty the save counts as cancelled and writes nothing; the proposed name is the
    // title with its colon replaced by a semicolon.
    Command("Saveas1")->trigger();  // cancelled
    EXPECT_THAT(proposed_, ElementsAre("Doom II; Hell [CHEATS]"));

    // A title with a non-ASCII character checks how each kind of file writes it.
    document_.title = "K\xFChe [CHEATS]";
    const struct {
        SaveKind kind;
        const char* name;
        const char* written;
        const char* expected;
    } cases[] = {
        {SaveKind::Text, "plain", "plain.txt", "kuehe.txt"},
        {SaveKind::DosText, "dos", "dos.txt", "kuehe.dos.txt"},
        {SaveKind::Html, "page", "page.html", "kuehe.html"},
        {SaveKind::Html, "report.doc", "report.doc", "kuehe.html"},
    };
    // A name without an extension gets the one for its kind, .txt for both text kinds and .html
    // for HTML, while a typed extension such as .doc is kept.
    for (const auto& c : cases) {
        choice_ =
            TextCommands::SaveChoice{QString::fromStdString(dir_.Path() + c.name), c.kind, {}};
        Command("Saveas1")->trigger();
        const std::optional<std::string> expected =
            ReadAll(std::string(QVL_TEXTOUT_EXPECTED) + "/" + c.expected);
        ASSERT_TRUE(expected.has_value()) << c.expected;
        EXPECT_EQ(ReadAll(dir_.Path() + c.written), expected) << c.name;
        EXPECT_EQ(test::ReadFile(dir_.Path() + c.written),
                  test::ReadFile(std::string(QVL_TEXTOUT_EXPECTED) + "/" + c.expected))
            << c.name;
    }
    EXPECT_THAT(prompter_.errors, IsEmpty());

    // A folder that does not exist makes the save fail with one error that names the path.
    choice_ = TextCommands::SaveChoice{
        QString::fromStdString(dir_.Path() + "no/such/x.txt"), SaveKind::Text, {}};
    Command("Saveas1")->trigger();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_NE(prompter_.errors[0].find("no/such/x.txt"), std::string::npos);
}

// The standard save dialog swaps a typed extension for the filter's when the
// file type is changed after typing.
TEST_F(TextCommandsTest, ATypedExtensionSurvivesAChangeOfTheFileType) {
    view_->setPlainText("text");
    // Built without SetServices, so SaveAs opens the real file dialog and blocks; the timer
    // answers the dialog from inside its event loop.
    TextCommands standard(
        *view_, language_, prompter_, [this] { return document_; }, [] { return false; });
    const std::string typed = dir_.Path() + "z.htm";
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The answered flag makes the timer act only once, on the first poll that finds the modal
        // dialog.
        if (dialog == nullptr || answered) {
            return;
        }
        answered = true;
        // fileNameEdit and fileTypeCombo are object names inside Qt's own, non-native dialog.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (name == nullptr || types == nullptr) {
            ADD_FAILURE() << "not Qt's own file dialog";
            dialog->reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(typed));
        // Picking the third file type after typing is the step that would replace the extension of
        // z.htm.
        types->setCurrentIndex(2);
        emit types->activated(2);  // as a choice in the list does
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(20);
    standard.SaveAs();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(std::filesystem::exists(typed));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "z.html"));
    EXPECT_THAT(prompter_.errors, IsEmpty());
}

TEST_F(TextCommandsTest, PrintPutsTheWholeTextOrTheSelectionOnPaper) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    view_->setPlainText("IDDQD god mode\nIDKFA all keys\nIDCLIP walls");
    largePrintout_ = true;
    print_->pdf = QString::fromStdString(dir_.Path() + "whole.pdf");
    // The whole text is printed with the title, every line and the Made with footer, under a job
    // titled QVL98 - followed by the title.
    Command("N4")->trigger();
    QString text = Printed(print_->pdf);
    EXPECT_TRUE(text.contains("Doom II: Hell [CHEATS]")) << text.toStdString();
    EXPECT_TRUE(text.contains("IDCLIP walls"));
    EXPECT_TRUE(text.contains("Made with [PC] (3/98)"));
    EXPECT_THAT(print_->jobTitles, ElementsAre("QVL98 - Doom II: Hell [CHEATS]"));

    QTextCursor cursor = view_->textCursor();
    // Positions 15 to 29 select IDKFA all keys, the second line without its line break.
    cursor.setPosition(15);
    cursor.setPosition(29, QTextCursor::KeepAnchor);
    view_->setTextCursor(cursor);
    print_->printSelection = true;
    print_->pdf = QString::fromStdString(dir_.Path() + "selection.pdf");
    Command("N4")->trigger();
    text = Printed(print_->pdf);
    // A printed selection is headed Cheats for and the title, and has neither the other lines nor
    // the footer.
    EXPECT_TRUE(text.contains("Cheats for Doom II: Hell [CHEATS]")) << text.toStdString();
    EXPECT_TRUE(text.contains("IDKFA all keys"));
    EXPECT_FALSE(text.contains("IDDQD"));
    EXPECT_FALSE(text.contains("Made with"));
}

// Without printers the user names the PDF file; nothing is written unasked.
TEST_F(TextCommandsTest, WithoutPrintersThePrintoutGoesToAPdfFileTheUserNames) {
    view_->setPlainText("IDDQD god mode");
    // Without printers the user is offered a PDF in the documents folder, named after the title
    // with its colon replaced as when saving.
    print_->printers = false;
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const std::string offered = "pdf file " + documents + "/Doom II; Hell [CHEATS].pdf";

    // Nothing is written, so the temporary folder stays empty.
    print_->pdf.clear();  // cancelled
    Command("N4")->trigger();
    EXPECT_THAT(print_->asked, ElementsAre(offered));
    EXPECT_THAT(test::Tree(dir_.Path()), IsEmpty());

    print_->asked.clear();
    print_->pdf = QString::fromStdString(dir_.Path() + "chosen.pdf");
    Command("N4")->trigger();
    EXPECT_THAT(print_->asked, ElementsAre(offered));
    EXPECT_THAT(test::Tree(dir_.Path()), ElementsAre("chosen.pdf"));
    // The file's text is checked only where pdftotext is installed.
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        EXPECT_TRUE(Printed(print_->pdf).contains("IDDQD god mode"));
    }
}

}  // namespace
}  // namespace qvl
