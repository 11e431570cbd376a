#pragma once

#include <QObject>

namespace qvl {

// Discards the characters typed into a list of choices (and its drop-down),
// so that only a choice from the list changes it; moving through the list
// with the cursor keys still works.
class TypingBlocker : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qvl
