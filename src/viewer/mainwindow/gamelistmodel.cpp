/*
 * Shows the controller's game list to Qt as a flat list. The display text is the name converted
 * from the ANSI code page to UTF-8, and FlagRole gives the line's flag as a character.
 */
#include "viewer/mainwindow/gamelistmodel.h"

#include "common/codepage.h"

namespace qvl {

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no child rows, so any valid parent reports 0.
    return parent.isValid() ? 0 : list_.Size();
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.Size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(Utf8FromAnsi(list_.Name(index.row())));
    }
    if (role == FlagRole) {
        return QChar::fromLatin1(list_.Flag(index.row()));
    }
    return {};
}

}  // namespace qvl
