#pragma once

#include <QFont>
#include <QWidget>

#include "viewer/database/gameindex.h"
#include "viewer/maincontrol/entrypanel.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

namespace qvl {

class CreditsBox;

// The right side of the main window: the tab bar ("Index" and one tab per
// entry) over the panel of the entry shown.
class EntryPanels : public QWidget {
    Q_OBJECT
  public:
    // Hidden columns of the entry list.
    enum Column { TypeColumn, DescriptionColumn, ModuleColumn, IndexColumn, LngColumn, TabColumn };

    // The archive panel, filled by its owner, is shown for archive entries.
    explicit EntryPanels(QWidget* archivePanel, QWidget* parent = nullptr);

    // The fonts of texts shown in the fixed and the proportional font, each
    // with its colour, and the text view's background; the text shown now
    // takes the new look of its own font.
    void SetTextLook(const QFont& fixed, const QColor& fixedColour, const QFont& proportional,
                     const QColor& proportionalColour, const QColor& background);
    void ShowEntries(const GameEntries& entries);
    void ShowPanel(const EntryPanel& panel);

    QTabBar* Tabs() const { return tabs_; }
    QTreeWidget* EntryList() const { return subindex_; }
    QPlainTextEdit* TextView() const { return text_; }
    QString Url() const;

  signals:
    void TabSelected(int tab);
    void RowActivated(int row);
    void OpenLinkClicked();
    void OpenHtmlClicked();

  private:
    QWidget* MakeEntryList();
    QWidget* MakeHtmlPanel();
    QWidget* MakeLinkPanel();
    void ShowText(const EntryPanel& panel);

    QTabBar* tabs_;
    QStackedWidget* stack_;
    QTreeWidget* subindex_;
    QPlainTextEdit* text_;
    QPlainTextEdit* chtdesc_;
    QLineEdit* urlloc_;
    CreditsBox* credits_;
    QWidget* none_;
    void UseFont(TextFont font);

    // The font of the text shown.
    TextFont textFont_ = TextFont::Fixed;
    QFont fixedFont_;
    QFont proportionalFont_;
    QColor fixedColour_;
    QColor proportionalColour_;
};

}  // namespace qvl
