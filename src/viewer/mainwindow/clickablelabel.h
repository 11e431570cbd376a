#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace qvl {

// A picture that does something when clicked, like the tool bar's logo.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            emit Clicked();
        }
        QLabel::mouseReleaseEvent(event);
    }
};

}  // namespace qvl
