#pragma once

#include <QApplication>

namespace qvl {

// The event-loop boundary: a FatalError from any handler shows its box and
// ends the program at once, without saving; an IoError or any other failure
// of an action shows the standard error box and the program goes on.
class QvlApplication : public QApplication {
    Q_OBJECT
  public:
    QvlApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qvl
