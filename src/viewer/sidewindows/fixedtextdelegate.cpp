/*
 * Paints each list row itself: fills it with the base or highlight colour, writes the display text
 * in the matching text colour at a fixed offset, and reports a constant row height. FillRow and
 * WriteAt are the steps a subclass reuses to paint several fields in one row.
 */
#include "viewer/sidewindows/fixedtextdelegate.h"

#include <QPainter>

namespace qvl {

FixedTextDelegate::FixedTextDelegate(int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}

QColor FixedTextDelegate::FillRow(QPainter* painter, const QStyleOptionViewItem& option) {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(
        option.rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    // Returning the text colour lets the caller set its pen from the same selected test that chose
    // the fill.
    return selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
}

void FixedTextDelegate::WriteAt(QPainter* painter, const QStyleOptionViewItem& option, int x,
                                const QString& text) {
    const QRect& row = option.rect;
    // The text box shrinks by x in width and by 1 in height so it stays inside the row; with x = 2
    // on a 100-pixel-wide row the text gets 98 pixels.
    painter->drawText(QRect(row.left() + x, row.top() + 1, row.width() - x, row.height() - 1),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void FixedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // save and restore keep the font and pen set here from leaking into the view's later painting.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(FillRow(painter, option));
    WriteAt(painter, option, 2, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize FixedTextDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // Only the height is fixed; the width still comes from the base class.
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

}  // namespace qvl
