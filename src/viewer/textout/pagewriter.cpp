/*
 * Draws lines onto a paged device through one painter, keeping the pen position and the tallest
 * font height of the current line.
 */
#include "viewer/textout/pagewriter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <algorithm>

namespace qvl {

PageWriter::PageWriter(QPagedPaintDevice& device) : device_(device), painter_(&device) {}

void PageWriter::SetFont(const QFont& font) {
    painter_.setFont(font);
}

int PageWriter::LineHeight() const {
    return QFontMetrics(painter_.font(), &device_).lineSpacing();
}

void PageWriter::Write(const QString& text) {
    lineHeight_ = std::max(lineHeight_, LineHeight());
    // The y_ > 0 test starts no new page for a page's first line, so an overtall line is drawn
    // once instead of forcing endless page breaks.
    if (y_ > 0 && y_ + lineHeight_ > device_.height()) {
        device_.newPage();
        y_ = 0;
    }
    const QFontMetrics metrics(painter_.font(), &device_);
    painter_.drawText(x_, y_ + metrics.ascent(), text);
    x_ += metrics.horizontalAdvance(text);
}

void PageWriter::WriteLine(const QString& text) {
    Write(text);
    y_ += lineHeight_;
    x_ = 0;
    lineHeight_ = 0;
}

}  // namespace qvl
