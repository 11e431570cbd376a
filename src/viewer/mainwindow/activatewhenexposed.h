#pragma once

#include <QObject>
#include <cstdint>

class QWindow;

namespace qvl {

// A window that was hidden is not yet the window manager's when show()
// returns, and a request for the focus would be ignored; this asks again once
// the window is on the screen, then goes away.
class ActivateWhenExposed final : public QObject {
  public:
    ActivateWhenExposed(QWindow& window, std::uint32_t time);

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::uint32_t time_;
};

}  // namespace qvl
