#include "viewer/mainwindow/gamelistmodel.h"

#include "common/codepage.h"

namespace qvl {

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.Size();
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.Size()) {
        return {};
    }
    const std::string_view line = list_.Line(index.row());
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(Utf8FromAnsi(GameName(line)));
    }
    if (role == FlagRole) {
        return QChar::fromLatin1(GameFlag(line));
    }
    return {};
}

}  // namespace qvl
