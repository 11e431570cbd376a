// The window roller's two switches: rolling the window up to a strip and down
// again, and keeping it above other windows. The window does what these say.
#pragma once

namespace qvl {

class WindowRoller {
  public:
    // Rolls a window of `height` up to `stripHeight` and remembers the height
    // to come back to; rolling a rolled window again keeps that height.
    // Returns the height the window takes.
    int RollUp(int height, int stripHeight);
    // Returns the height remembered by the roll up; a window that is not
    // rolled keeps `height`.
    int RollDown(int height);
    bool Rolled() const { return rolled_; }
    // The height the window has when it is not rolled: what is kept of it
    // for the next start.
    int NormalHeight(int height) const { return rolled_ ? normalHeight_ : height; }

    // Keeping the window on top is offered once the program has started.
    void EnableStayOnTop() { stayOnTopEnabled_ = true; }
    bool StayOnTopEnabled() const { return stayOnTopEnabled_; }
    // Returns whether the window is to stay on top now: unchanged (off) while
    // the switch is not offered.
    bool SetStayOnTop(bool on);
    bool StaysOnTop() const { return staysOnTop_; }

  private:
    bool rolled_ = false;
    int normalHeight_ = 0;
    bool stayOnTopEnabled_ = false;
    bool staysOnTop_ = false;
};

}  // namespace qvl
