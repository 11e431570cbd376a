// The text view's commands on its context menu and shortcuts: find, select
// all, copy, print and save.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "viewer/database/language.h"
#include "viewer/entrywidgets/printdialogs.h"
#include "viewer/preferences/prompter.h"
#include "viewer/textout/textdocument.h"
#include "viewer/textout/textsaver.h"

class QMenu;
class QPlainTextEdit;

namespace qvl {

class TextFindDialog;

class TextCommands : public QObject {
    Q_OBJECT
  public:
    struct SaveChoice {
        QString path;
        SaveKind kind = SaveKind::Text;
        // The file name as the user last typed it, if at all (see SavePath).
        QString typed;
    };
    // The dialogs; each has a default with Qt's standard dialog, and tests
    // replace them.
    struct Services {
        // The save dialog, offering `proposed`; nothing when cancelled.
        std::function<std::optional<SaveChoice>(const QString& proposed)> saveDialog;
        // Where the printout goes. The printer's print range says whether
        // only the selection is printed.
        std::shared_ptr<PrintDialogs> print;
    };
    // What the entry view knows of the text shown: everything of a
    // TextDocument but the lines, which come from the view.
    using DocumentSource = std::function<TextDocument()>;

    TextCommands(QPlainTextEdit& view, const Language& language, Prompter& prompter,
                 DocumentSource document, std::function<bool()> largePrintout);

    void SetServices(Services services) { services_ = std::move(services); }
    QMenu* Menu() const { return textmenu_; }
    TextFindDialog* FindDialog() const { return search_; }

    void Find();
    void searchFind(const QString& text);
    void SelectAll();
    void Copy();
    void Print();
    void SaveAs();

  private:
    void AddCommand(const char* name, int tag, const QKeySequence& keys,
                    void (TextCommands::*handler)());
    // The document with the view's lines, Windows-1252.
    TextDocument Document() const;

    QPlainTextEdit& view_;
    const Language& language_;
    Prompter& prompter_;
    DocumentSource document_;
    std::function<bool()> largePrintout_;
    Services services_;
    QMenu* textmenu_;
    TextFindDialog* search_;
};

}  // namespace qvl
