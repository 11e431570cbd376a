/*
 * Paints a patch row by splitting its display text into name, file, size and date fields and
 * writing each at its own column through FillRow and WriteAt.
 */
#include "viewer/sidewindows/patchdelegate.h"

#include <QPainter>

#include "viewer/database/patchlist.h"

namespace qvl {

PatchDelegate::PatchDelegate(QObject* parent) : FixedTextDelegate(kRowHeight, parent) {}

void PatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QString line = index.data(Qt::DisplayRole).toString();
    // The fields are split on the Unicode text: "|" is the same character in
    // Windows-1252, so the split is the reader's.
    const std::string bytes = line.toStdString();
    const PatchFields fields = SplitPatchLine(bytes);
    // Each field is turned back into text as UTF-8, the encoding toStdString gave the line.
    const auto text = [](std::string_view field) {
        return QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
    };
    painter->save();
    painter->setFont(option.font);
    // The name uses the pen FillRow returned, so only it follows the selection's text colour.
    painter->setPen(FillRow(painter, option));
    WriteAt(painter, option, 2, text(fields.name));
    QFont underlined = option.font;
    underlined.setUnderline(true);
    painter->setFont(underlined);
    painter->setPen(Qt::blue);
    WriteAt(painter, option, kFileLeft, text(fields.file));
    // The plain font is restored before size and date, which would otherwise be drawn underlined.
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    WriteAt(painter, option, kSizeLeft, text(fields.size));
    WriteAt(painter, option, kDateLeft, text(fields.date));
    painter->restore();
}

}  // namespace qvl
