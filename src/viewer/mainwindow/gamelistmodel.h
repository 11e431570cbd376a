#pragma once

#include <QAbstractListModel>

#include "viewer/maincontrol/gamelistview.h"

namespace qvl {

// The visible game list over the current system's lines; the view draws each
// row from the game name and the line's flag character.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Roles { FlagRole = Qt::UserRole + 1 };

    explicit GameListModel(const GameListView& list, QObject* parent = nullptr)
        : QAbstractListModel(parent), list_(list) {}

    // The list behind the model was replaced.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const GameListView& list_;
};

}  // namespace qvl
