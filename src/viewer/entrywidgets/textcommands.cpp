/*
 * Wires the text view's commands into a tagged context menu whose actions also sit on the view for
 * their shortcuts. Each command reads the view directly or through Document, which joins the
 * entry's data from document_ with the view's lines converted to Windows-1252. Printing and saving
 * go through services_, so the dialogs can be replaced, and the find dialog reports its searches
 * back to searchFind.
 */
#include "viewer/entrywidgets/textcommands.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocumentFragment>

#include "common/codepage.h"
#include "common/ioerror.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/entrywidgets/qtprintdialogs.h"
#include "viewer/entrywidgets/textfinddialog.h"
#include "viewer/language/applylanguage.h"
#include "viewer/textout/textfinder.h"
#include "viewer/textout/textprinter.h"

namespace qvl {
namespace {

constexpr int kNotFound = 1153;
constexpr int kCreatedWith = 1154;
constexpr int kCheatsFor = 1155;
constexpr int kSearchTitle = 1159;

// The filter order decides the SaveKind: a filter's index plus one is cast to SaveKind, so
// reordering this list changes what is saved.
const QStringList kSaveFilters = {"Textfile (*.txt)", "MS-DOS Textfile (*.txt)",
                                  "HTML (*.html *.htm)"};

std::optional<TextCommands::SaveChoice> StandardSaveDialog(QWidget* parent,
                                                           const QString& proposed) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The save dialog does not ask about overwriting an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(kSaveFilters);
    dialog.selectFile(proposed);
    // Qt's own dialog rewrites the name's extension when the filter changes;
    // what the user typed decides in the end.
    QString typed;
    // The name field is found by its object name, which exists only in Qt's own dialog; otherwise
    // `typed` stays empty.
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
        QObject::connect(name, &QLineEdit::textEdited, &dialog,
                         [&typed](const QString& text) { typed = text; });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // indexOf gives -1 for an unknown filter, which is clamped to 0; e.g. the HTML filter has
    // index 2 and gives SaveKind 3, an unknown one gives 1.
    const auto filter = kSaveFilters.indexOf(dialog.selectedNameFilter());
    return TextCommands::SaveChoice{dialog.selectedFiles().front(),
                                    static_cast<SaveKind>(std::max<qsizetype>(filter, 0) + 1),
                                    typed};
}

// The name a saved or printed file is offered under.
QString ProposedName(const TextDocument& document) {
    return QString::fromStdString(Utf8FromAnsi(ProposedFileName(document.title)));
}

std::string AnsiText(const QString& text) {
    return AnsiFromUtf8(text.toStdString());
}

}  // namespace

// The find dialog takes its title and its button caption from the same text, kSearchTitle.
TextCommands::TextCommands(QPlainTextEdit& view, const Language& language, Prompter& prompter,
                           DocumentSource document, std::function<bool()> largePrintout)
    : QObject(&view),
      view_(view),
      language_(language),
      prompter_(prompter),
      document_(std::move(document)),
      largePrintout_(std::move(largePrintout)),
      services_{[this](const QString& proposed) { return StandardSaveDialog(&view_, proposed); },
                std::make_shared<QtPrintDialogs>(&view_)},
      textmenu_(new QMenu(&view)),
      search_(new TextFindDialog(QStringFromAnsi(language.LangText(kSearchTitle)),
                                 QStringFromAnsi(language.LangText(kSearchTitle)), &view)) {
    textmenu_->setObjectName("textmenu");
    // Tagged like the menu, so that a change of language reaches the dialog.
    search_->setProperty(kTagProperty, kSearchTitle);
    // The find button gets the same tag so that a language change renames it along with the
    // dialog.
    search_->findChild<QPushButton*>("findnext")->setProperty(kTagProperty, kSearchTitle);
    AddCommand("Find1", 1169, QKeySequence("Ctrl+F"), &TextCommands::Find);
    textmenu_->addSeparator();
    AddCommand("SelectAll1", 1170, QKeySequence("Ctrl+A"), &TextCommands::SelectAll);
    AddCommand("Copy1", 1171, QKeySequence("Ctrl+C"), &TextCommands::Copy);
    textmenu_->addSeparator();
    AddCommand("N4", 1172, QKeySequence("Ctrl+P"), &TextCommands::Print);
    AddCommand("Saveas1", 1173, QKeySequence("Ctrl+S"), &TextCommands::SaveAs);
    // Menu texts are filled only after every action has been added and tagged.
    ApplyLanguageTo(textmenu_, language, false);

    view.setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from the viewport to screen coordinates.
    connect(&view, &QWidget::customContextMenuRequested, textmenu_,
            [this](const QPoint& at) { textmenu_->popup(view_.viewport()->mapToGlobal(at)); });
    connect(search_, &TextFindDialog::FindNext, this, &TextCommands::searchFind);
}

void TextCommands::AddCommand(const char* name, int tag, const QKeySequence& keys,
                              void (TextCommands::*handler)()) {
    QAction* action = textmenu_->addAction(QString());
    action->setObjectName(name);
    action->setProperty(kTagProperty, tag);
    action->setShortcut(keys);
    // The shortcut fires only while focus is in the view or its children, so it does not catch
    // keys in other widgets.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The handler is called through a member pointer inside Guarded, so an exception in any
    // command is reported instead of unwinding into Qt.
    connect(action, &QAction::triggered, this, Guarded([this, handler] { (this->*handler)(); }));
    // On the view as well, so that the keys work without the menu open.
    view_.addAction(action);
}

TextDocument TextCommands::Document() const {
    // The source supplies everything but the lines, which are replaced below from the view's
    // current text.
    TextDocument document = document_();
    QStringList lines = view_.toPlainText().split('\n');
    // Text "a\nb\n" splits into "a", "b", "" and loses the empty last entry; an empty view keeps
    // its single empty line.
    if (lines.size() > 1 && lines.back().isEmpty()) {
        lines.removeLast();  // the end of the last line, not a line of its own
    }
    document.lines.clear();
    for (const QString& line : lines) {
        document.lines.push_back(AnsiText(line));
    }
    return document;
}

void TextCommands::Find() {
    search_->show();
    search_->raise();
    const QRect window = view_.window()->frameGeometry();
    // Places the find dialog 400 pixels left of the window's right edge and 40 below its top.
    search_->move(window.x() + window.width() - 400, window.y() + 40);
}

void TextCommands::searchFind(const QString& text) {
    QTextCursor cursor = view_.textCursor();
    const int start = cursor.selectionStart();
    // The search starts from the current selection's start and length; a negative result means no
    // match.
    const int at = FindNext(view_.toPlainText(), start, cursor.selectionEnd() - start, text);
    if (at < 0) {
        prompter_.ShowInformation(language_.LangText(kNotFound));
        view_.setFocus();
        return;
    }
    cursor.setPosition(at);
    // Selects exactly the found text so a following search starts from it.
    cursor.setPosition(at + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    view_.setTextCursor(cursor);
    view_.ensureCursorVisible();
}

void TextCommands::SelectAll() {
    view_.selectAll();
}

void TextCommands::Copy() {
    // Copies only the selected text; with no selection the clipboard gets an empty string.
    QGuiApplication::clipboard()->setText(view_.textCursor().selection().toPlainText());
}

void TextCommands::Print() {
    const TextDocument document = Document();
    const bool hasSelection = view_.textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    // The printer is named after the document before the dialog shows, so the dialog and the print
    // queue show that title.
    printer.setDocName(TextPrinter::JobTitle(document));
    // A cancel in either the print or the PDF dialog ends the command without printing.
    if (!services_.print->Choose(printer, hasSelection, ProposedName(document))) {
        return;
    }
    const TextPrinter out(
        {largePrintout_(), language_.LangText(kCheatsFor), language_.LangText(kCreatedWith)});
    // The selection is printed only when the user chose it in the dialog and the view still has
    // one.
    if (printer.printRange() == QPrinter::Selection && hasSelection) {
        out.PrintSelection(printer, document, view_.textCursor().selection().toPlainText());
    } else {
        out.PrintWhole(printer, document);
    }
}

void TextCommands::SaveAs() {
    const TextDocument document = Document();
    const std::optional<SaveChoice> choice = services_.saveDialog(ProposedName(document));
    if (!choice) {
        return;
    }
    try {
        // SavePath combines the dialog's path, the name as typed and the kind into the file
        // actually written.
        SaveTextFile(
            SavePath(choice->path.toStdString(), choice->typed.toStdString(), choice->kind),
            document, choice->kind);
    } catch (const IoError& error) {
        // Only an IoError is shown here; any other exception goes on to the Guarded wrapper.
        prompter_.ShowError(AnsiFromUtf8(error.what()));
    }
}

}  // namespace qvl
