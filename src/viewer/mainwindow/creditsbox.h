#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace qvl {

// A black box whose white label moves up one pixel every 25 ms and starts
// again from below once it has passed; a click pauses and resumes it.
class CreditsBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLineHeight = 16;
    static constexpr int kStepMs = 25;

    explicit CreditsBox(QWidget* parent = nullptr);

    // Shows the lines ("\n"-separated) starting just below the visible area.
    void Start(const QString& text, int lines);
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }
    QLabel* Label() const { return label_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Step();

    QLabel* label_;
    QTimer timer_;
};

}  // namespace qvl
