/*
 * Keeps the unrolled height between roll up and roll down, and allows stay-on-top only after
 * EnableStayOnTop.
 */
#include "viewer/maincontrol/windowroller.h"

namespace qvl {

int WindowRoller::RollUp(int height, int stripHeight) {
    if (!rolled_) {
        normalHeight_ = height;
        rolled_ = true;
    }
    return stripHeight;
}

int WindowRoller::RollDown(int height) {
    if (!rolled_) {
        return height;
    }
    rolled_ = false;
    return normalHeight_;
}

bool WindowRoller::SetStayOnTop(bool on) {
    staysOnTop_ = stayOnTopEnabled_ && on;
    return staysOnTop_;
}

}  // namespace qvl
