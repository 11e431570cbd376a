/*
 * Puts two checkable tool buttons in the menu bar's top-right corner and turns their toggles into
 * window changes. The WindowRoller keeps the rolled state and the heights, and this class applies
 * them to the QMainWindow. Rolling up hides the visible parts below the menu bar and fixes the
 * height to the strip the roller returns. Rolling down shows those parts again and restores the
 * height limits. The stay-on-top button stays disabled until EnableStayOnTop is called.
 */
#include "viewer/mainwindow/rollerbuttons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include "viewer/dialogs/errorreport.h"

namespace qvl {

// The language modules have no texts for these two buttons.
constexpr const char* kRollText = "Roll up";
constexpr const char* kStayOnTopText = "Stay on top";

RollerButtons::RollerButtons(QMainWindow& window) : QWidget(&window), window_(window) {
    setObjectName("roller");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    roll_ = AddButton("rollup", kRollText, style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    onTop_ = AddButton("stayontop", kStayOnTopText, style()->standardIcon(QStyle::SP_ArrowUp));
    onTop_->setEnabled(false);
    connect(roll_, &QAction::toggled, this, Guarded([this](bool up) { Roll(up); }));
    connect(onTop_, &QAction::toggled, this, Guarded([this](bool on) { StayOnTop(on); }));
    window.menuBar()->setCornerWidget(this, Qt::TopRightCorner);
}

// The action carries the text, the tool tip and the checked state, and the button only displays
// it. Because the action is checkable, each click flips it and emits toggled with the new state,
// which the constructor connects.
QAction* RollerButtons::AddButton(const char* name, const QString& text, const QIcon& icon) {
    auto* action = new QAction(icon, text, this);
    action->setObjectName(name);
    action->setToolTip(text);
    action->setCheckable(true);
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    layout()->addWidget(button);
    return action;
}

void RollerButtons::EnableStayOnTop() {
    roller_.EnableStayOnTop();
    onTop_->setEnabled(true);
}

// Rolled up, only the menu bar stays, with these buttons to roll it down.
void RollerButtons::Roll(bool up) {
    // A toggle that matches the roller's current state does nothing, so the parts are not hidden
    // twice or restored without having been hidden.
    if (up == roller_.Rolled()) {
        return;
    }
    roll_->setIcon(style()->standardIcon(up ? QStyle::SP_TitleBarUnshadeButton
                                            : QStyle::SP_TitleBarShadeButton));
    if (up) {
        RollUp();
    } else {
        RollDown();
    }
}

void RollerButtons::RollUp() {
    // A maximised or full-screen window is made normal first, so the fixed height set below can
    // take effect.
    if (window_.isMaximized() || window_.isFullScreen()) {
        window_.showNormal();
    }
    const int strip = roller_.RollUp(window_.height(), window_.menuBar()->height());
    // Saved because setFixedHeight overwrites the minimum height; RollDown puts it back.
    minimumHeight_ = window_.minimumHeight();
    // Only direct children that are visible and are not windows of their own are hidden and
    // recorded. Parts that were already hidden therefore stay hidden after rolling down, and
    // separate windows are left alone.
    for (QWidget* part : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part != window_.menuBar() && part->isVisible() && !part->isWindow()) {
            part->hide();
            hidden_.push_back(part);
        }
    }
    window_.setFixedHeight(strip);
}

void RollerButtons::RollDown() {
    // The roller gives back the height the window had before it was rolled up.
    const int height = roller_.RollDown(window_.height());
    for (QWidget* part : hidden_) {
        part->show();
    }
    hidden_.clear();
    // setFixedHeight had set both the minimum and the maximum, so both are reset before the window
    // is resized to its earlier height.
    window_.setMinimumHeight(minimumHeight_);
    window_.setMaximumHeight(QWIDGETSIZE_MAX);
    window_.resize(window_.width(), height);
}

void RollerButtons::StayOnTop(bool on) {
    const bool visible = window_.isVisible();
    // The roller records the choice and returns the value the flag is set to.
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, roller_.SetStayOnTop(on));
    // Changing the flags takes the window off the screen.
    if (visible && !window_.isVisible()) {
        window_.show();
    }
}

}  // namespace qvl
