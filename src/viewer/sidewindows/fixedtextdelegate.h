#pragma once

#include <QStyledItemDelegate>

namespace qvl {

// Draws a list row as the old owner-drawn lists did: the row filled with the
// list's background (or the selection colour), its text 2 pixels from the
// left and 1 pixel below the top, at a fixed row height.
class FixedTextDelegate : public QStyledItemDelegate {
  public:
    FixedTextDelegate(int rowHeight, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    // Fills the row and returns the pen colour of its text.
    static QColor FillRow(QPainter* painter, const QStyleOptionViewItem& option);
    // Writes text at x pixels from the row's left edge, 1 pixel below its top.
    static void WriteAt(QPainter* painter, const QStyleOptionViewItem& option, int x,
                        const QString& text);

  private:
    int rowHeight_;
};

}  // namespace qvl
