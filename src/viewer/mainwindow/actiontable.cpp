#include "viewer/mainwindow/actiontable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <stdexcept>
#include <string>

#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"

namespace qvl {

ActionTable::ActionTable(QMainWindow& window, QToolBar& toolBar)
    : window_(window), toolBar_(toolBar) {}

void ActionTable::Build(const std::vector<MenuRow>& menus, const std::vector<Row>& rows) {
    for (const MenuRow& row : menus) {
        QMenu* menu = window_.menuBar()->addMenu(QString());
        menu->setObjectName(row.name);
        menu->menuAction()->setProperty(kTagProperty, row.tag);
        QObject::connect(menu, &QMenu::aboutToShow, &window_, [this] { Refresh(); });
        menus_.emplace_back(row.tag, menu);
    }
    for (const Row& row : rows) {
        QWidget* holder =
            row.place == kToolBar ? static_cast<QWidget*>(&toolBar_) : MenuOf(row.place);
        if (row.name == nullptr) {
            auto* separator = new QAction(holder);
            separator->setSeparator(true);
            holder->addAction(separator);
            continue;
        }
        auto* action = new QAction(holder);
        action->setObjectName(row.name);
        action->setProperty(kTagProperty, row.tag);
        if (row.picture != QStyle::SP_CustomBase) {
            action->setIcon(window_.style()->standardIcon(row.picture));
        }
        QObject::connect(action, &QAction::triggered, &window_, Guarded(row.handler));
        holder->addAction(action);
        if (row.enabled) {
            rules_.emplace_back(action, row.enabled);
        }
    }
}

void ActionTable::Refresh() {
    for (const auto& [action, enabled] : rules_) {
        action->setEnabled(enabled());
    }
}

QAction* ActionTable::Find(const char* name) const {
    return window_.findChild<QAction*>(name);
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
