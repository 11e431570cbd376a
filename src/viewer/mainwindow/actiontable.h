// The main window's commands as one table: each row names a command, the
// language string of its caption, its picture, where it sits (a menu of the
// menu bar or the tool bar), what it does and when it is enabled. New
// commands are new rows.
#pragma once

#include <QStyle>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace qvl {

class ActionTable {
  public:
    // The menus of the menu bar, by the language string of their caption, in
    // the order they appear.
    struct MenuRow {
        const char* name;
        int tag;
    };
    // Where a command sits: the tag of its menu, or kToolBar.
    static constexpr int kToolBar = 0;
    struct Row {
        int place;
        const char* name;  // the action's objectName; nullptr for a separator
        int tag;
        QStyle::StandardPixmap picture = QStyle::SP_CustomBase;  // SP_CustomBase: none
        std::function<void()> handler = {};
        // Enabled while this answers true; always enabled without it.
        std::function<bool()> enabled = {};
    };

    ActionTable(QMainWindow& window, QToolBar& toolBar);

    void Build(const std::vector<MenuRow>& menus, const std::vector<Row>& rows);
    // Asks every enabled rule again.
    void Refresh();
    QAction* Find(const char* name) const;

  private:
    QMenu* MenuOf(int place) const;

    QMainWindow& window_;
    QToolBar& toolBar_;
    std::vector<std::pair<int, QMenu*>> menus_;
    std::vector<std::pair<QAction*, std::function<bool()>>> rules_;
};

}  // namespace qvl
