/*
 * Builds the main window's menus and actions from two tables. For each action or separator it
 * keeps the enabled and visible rules, so Refresh can apply them again whenever a menu opens.
 * Build takes menus before rows, because each row finds its menu by tag through MenuOf, which
 * throws for an unknown tag. Tool buttons with a drop-down menu are watched through this object's
 * event filter, which pops the menu up on mouse release.
 */
#include "viewer/mainwindow/actiontable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <stdexcept>
#include <string>

#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"

namespace qvl {
namespace {

// A drop-down menu opens at the button's left edge, this far below its top.
constexpr int kDropDownOffset = 55;

}  // namespace

ActionTable::ActionTable(QMainWindow& window, QToolBar& toolBar)
    : QObject(&window), window_(window), toolBar_(toolBar) {}

void ActionTable::Build(const std::vector<MenuRow>& menus, const std::vector<Row>& rows) {
    for (const MenuRow& row : menus) {
        // Menu-bar menus get an empty title here; drop-down menus belong to the window but are not
        // placed on the menu bar.
        QMenu* menu = row.onMenuBar ? window_.menuBar()->addMenu(QString()) : new QMenu(&window_);
        menu->setObjectName(row.name);
        menu->menuAction()->setProperty(kTagProperty, row.tag);
        connect(menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
        menus_.emplace_back(row.tag, menu);
    }
    for (const Row& row : rows) {
        QWidget& holder =
            row.place == kToolBar ? static_cast<QWidget&>(toolBar_) : *MenuOf(row.place);
        if (row.name == nullptr) {
            auto* separator = new QAction(&holder);
            separator->setSeparator(true);
            holder.addAction(separator);
            // A separator has no enabled rule, so only its visibility can change.
            rules_.push_back({separator, {}, row.visible});
            continue;
        }
        QAction* action = AddAction(row, holder);
        if (row.dropDown != 0) {
            // The tool button exists only once AddAction has put the action on the tool bar, so it
            // is looked up afterwards.
            QWidget* button = toolBar_.widgetForAction(action);
            button->installEventFilter(this);
            dropDowns_.emplace_back(button, MenuOf(row.dropDown));
        }
    }
    // Applies every rule once, so the first state is right before any menu opens.
    Refresh();
}

QAction* ActionTable::AddAction(const Row& row, QWidget& holder) {
    auto* action = new QAction(&holder);
    action->setObjectName(row.name);
    action->setProperty(kTagProperty, row.tag);
    if (row.picture != QStyle::SP_CustomBase) {
        action->setIcon(window_.style()->standardIcon(row.picture));
    }
    if (row.handler) {
        connect(action, &QAction::triggered, this, Guarded(row.handler));
    }
    holder.addAction(action);
    // A row with neither a handler nor a drop-down gets a rule that always answers false, so
    // Refresh keeps it disabled whatever its own enabled rule says.
    const bool chosen = row.handler || row.dropDown != 0;
    rules_.push_back({action, chosen ? row.enabled : [] { return false; }, row.visible});
    return action;
}

void ActionTable::Refresh() {
    for (const Rules& rule : rules_) {
        // An empty rule leaves the action's current state, and Qt actions start enabled and
        // visible.
        if (rule.enabled) {
            rule.action->setEnabled(rule.enabled());
        }
        if (rule.visible) {
            rule.action->setVisible(rule.visible());
        }
    }
}

bool ActionTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QObject::eventFilter(watched, event);
    }
    for (const auto& [button, menu] : dropDowns_) {
        if (watched == button) {
            // The menu opens at the button's left edge, kDropDownOffset pixels below its top in
            // screen coordinates. Returning true keeps the release from reaching the button.
            menu->popup(button->mapToGlobal(QPoint(0, kDropDownOffset)));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMenu* ActionTable::MenuOf(int place) const {
    for (const auto& [tag, menu] : menus_) {
        if (tag == place) {
            return menu;
        }
    }
    throw std::invalid_argument("No menu holds the commands of place " + std::to_string(place));
}

}  // namespace qvl
