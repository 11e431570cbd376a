#pragma once

#include "viewer/sidewindows/fixedtextdelegate.h"

namespace qvl {

// A row of the patch list: the name in the row's text colour, the file blue
// and underlined at 450 pixels, size and date in black at 550 and 600, on
// white or on the selection colour. The row's display text is the whole
// patch line.
class PatchDelegate : public FixedTextDelegate {
  public:
    static constexpr int kRowHeight = 16;
    static constexpr int kFileLeft = 450;
    static constexpr int kSizeLeft = 550;
    static constexpr int kDateLeft = 600;

    explicit PatchDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace qvl
