// Notes the first paint of a widget it watches.
#pragma once

#include <QEvent>
#include <QObject>

namespace qvl::bench {

class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace qvl::bench
