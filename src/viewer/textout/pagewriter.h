// Text output onto pages, as a line printer would: each line at the left
// margin, one line height below the last, in the font current when it is
// written; a new page when the page is full. Lines too wide are cut off.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace qvl {

class PageWriter {
  public:
    // Begins the first page; the document is complete when the writer ends.
    explicit PageWriter(QPagedPaintDevice& device);

    void SetFont(const QFont& font);
    // Text without line end: the next write continues on the same line.
    void Write(const QString& text);
    void WriteLine(const QString& text = {});

  private:
    int LineHeight() const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    int x_ = 0;
    int y_ = 0;           // top of the current line
    int lineHeight_ = 0;  // tallest font of the current line
};

}  // namespace qvl
