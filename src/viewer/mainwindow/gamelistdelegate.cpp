/*
 * Paints each game name as a single line on the list's own colours, taking colour, bold and
 * underline from the line's flag character and name. Every row gets a fixed height of 14 pixels,
 * whatever the font.
 */
#include "viewer/mainwindow/gamelistdelegate.h"

#include <QPainter>

#include "viewer/database/gamelist.h"
#include "viewer/mainwindow/gamelistmodel.h"

namespace qvl {

GameLineStyle StyleOfGameLine(QChar flag, const QString& name) {
    // The user flag wins over everything else: lime green, bold and never underlined, even for
    // names that start with "!".
    if (flag == QLatin1Char(GameList::kUserFlag)) {
        return {QColor(0, 255, 0), true, false};
    }
    const bool exclamation = name.startsWith(QLatin1Char('!'));
    // Any flag other than a blank, or a leading "!", makes the line bold and underlined, but only
    // the "!" makes it yellow. For example, flag ' ' with "Doom" gives plain white.
    const bool marked = exclamation || flag != QLatin1Char(' ');
    return {exclamation ? QColor(255, 255, 0) : QColor(255, 255, 255), marked, marked};
}

void GameListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // The background is painted here rather than by the style, so a selection is just the
    // palette's highlight fill.
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    const QString name = index.data(Qt::DisplayRole).toString();
    const GameLineStyle style = StyleOfGameLine(index.data(GameListModel::FlagRole).toChar(), name);
    QFont font = option.font;
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    painter->save();
    painter->setFont(font);
    painter->setPen(style.colour);
    painter->setClipRect(option.rect);
    // Text starts two pixels in from the left and one pixel down from the top.
    const QRect text = option.rect.adjusted(2, 1, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    painter->restore();
}

QSize GameListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

}  // namespace qvl
