#pragma once

#include <QWidget>
#include <vector>

#include "viewer/maincontrol/windowroller.h"

class QAction;
class QMainWindow;

namespace qvl {

// The window roller's two buttons at the right end of the menu bar, where the
// title bar has its own: one rolls the window up to its menu bar and down
// again, the other keeps the window above other windows.
class RollerButtons : public QWidget {
    Q_OBJECT
  public:
    explicit RollerButtons(QMainWindow& window);

    // Staying on top is offered once the program has started.
    void EnableStayOnTop();
    // The height of the window when it is not rolled up, `height` when it
    // is not.
    int NormalHeight(int height) const { return roller_.NormalHeight(height); }

  private:
    QAction* AddButton(const char* name, const QString& text, const QIcon& icon);
    void Roll(bool up);
    void RollUp();
    void RollDown();
    void StayOnTop(bool on);

    QMainWindow& window_;
    WindowRoller roller_;
    QAction* roll_;
    QAction* onTop_;
    // What the window held below its menu bar before it was rolled up.
    std::vector<QWidget*> hidden_;
    int minimumHeight_ = 0;
};

}  // namespace qvl
