// The main window's commands as one table: each row names a command, the
// language string of its caption, its picture, where it sits (a menu or the
// tool bar), what it does and when it is enabled and shown. New commands are
// new rows.
#pragma once

#include <QObject>
#include <QStyle>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace qvl {

class ActionTable : public QObject {
    Q_OBJECT
  public:
    // The menus, by the language string of their caption: those of the menu
    // bar in the order they appear, and drop-down menus that tool buttons
    // open.
    struct MenuRow {
        const char* name;
        int tag;
        bool onMenuBar = true;
    };
    // Where a command sits: the tag of its menu, or kToolBar.
    static constexpr int kToolBar = 0;
    // A rule asked whenever the menus open and after settings change.
    using Rule = std::function<bool()>;
    struct Row {
        int place;
        const char* name;  // the action's objectName; nullptr for a separator
        int tag;
        QStyle::StandardPixmap picture = QStyle::SP_CustomBase;  // SP_CustomBase: none
        // Without a handler the command is shown but can never be chosen.
        std::function<void()> handler = {};
        Rule enabled = {};  // enabled while it answers true; always without it
        Rule visible = {};  // shown while it answers true; always without it
        // A tool button that opens the drop-down menu of this tag when any
        // mouse button is released over it.
        int dropDown = 0;
    };

    ActionTable(QMainWindow& window, QToolBar& toolBar);

    void Build(const std::vector<MenuRow>& menus, const std::vector<Row>& rows);
    // Asks every rule again.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Rules {
        QAction* action;
        Rule enabled;
        Rule visible;
    };
    QMenu* MenuOf(int place) const;
    QAction* AddAction(const Row& row, QWidget& holder);

    QMainWindow& window_;
    QToolBar& toolBar_;
    std::vector<std::pair<int, QMenu*>> menus_;
    std::vector<Rules> rules_;
    std::vector<std::pair<QWidget*, QMenu*>> dropDowns_;
};

}  // namespace qvl
