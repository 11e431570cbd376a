#pragma once

#include <QStyledItemDelegate>

namespace qvl {

// Draws a game line: white on the list's blue, yellow and bold underlined for
// names beginning with "!", bold underlined for news, bold lime green for user
// games.
class GameListDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 14;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// How a line is drawn, by its flag character and name.
struct GameLineStyle {
    QColor colour;
    bool bold = false;
    bool underline = false;
};
GameLineStyle StyleOfGameLine(QChar flag, const QString& name);

}  // namespace qvl
