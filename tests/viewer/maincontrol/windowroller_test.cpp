// Rolling the window up and down over sequences of requests, and when staying
// on top is offered.
#include "viewer/maincontrol/windowroller.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvl {
namespace {

// The height of the rolled-up strip, passed to every RollUp; a roll up returns it as the window's
// new height.
constexpr int kStrip = 25;

enum class Step { Up, Down };

// One request and what must follow from it. Rolled() must be true just after an Up step and false
// just after a Down step.
struct RollStep {
    Step step;
    int height;        // the window's height before the step
    int result;        // the height the window takes
    int normalHeight;  // what is kept for the next start afterwards
};

struct RollCase {
    const char* name;
    std::vector<RollStep> steps;
};

TEST(WindowRollerTest, RollingRemembersTheUnrolledHeight) {
    const RollCase cases[] = {
        {"up and down", {{Step::Up, 400, kStrip, 400}, {Step::Down, kStrip, 400, 400}}},
        {"down without a roll keeps the height", {{Step::Down, 300, 300, 300}}},
        {"a second roll up keeps the first height",
         {{Step::Up, 400, kStrip, 400},
          {Step::Up, kStrip, kStrip, 400},
          {Step::Down, kStrip, 400, 400}}},
        {"a second roll down changes nothing",
         {{Step::Up, 400, kStrip, 400},
          {Step::Down, kStrip, 400, 400},
          {Step::Down, 380, 380, 380}}},
        {"each roll remembers the height of its own time",
         {{Step::Up, 400, kStrip, 400},
          {Step::Down, kStrip, 400, 400},
          {Step::Up, 250, kStrip, 250},
          {Step::Down, kStrip, 250, 250}}},
    };
    // A fresh roller for each case, so the remembered height of one sequence cannot leak into the
    // next.
    for (const RollCase& c : cases) {
        WindowRoller roller;
        for (const RollStep& s : c.steps) {
            const int result =
                s.step == Step::Up ? roller.RollUp(s.height, kStrip) : roller.RollDown(s.height);
            EXPECT_EQ(result, s.result) << c.name;
            EXPECT_EQ(roller.Rolled(), s.step == Step::Up) << c.name;
            // NormalHeight is asked with the height just taken. While rolled, it gives the
            // remembered unrolled height (400, not 25); otherwise it gives the current height, as
            // the 380 in the fourth case shows.
            EXPECT_EQ(roller.NormalHeight(result), s.normalHeight) << c.name;
        }
    }
}

// Until EnableStayOnTop is called, SetStayOnTop(true) is refused and StaysOnTop stays false. After
// it, the return value follows the state that was asked for.
TEST(WindowRollerTest, StayOnTopOnlyOnceOffered) {
    WindowRoller roller;
    EXPECT_FALSE(roller.StayOnTopEnabled());
    EXPECT_FALSE(roller.SetStayOnTop(true));
    EXPECT_FALSE(roller.StaysOnTop());
    roller.EnableStayOnTop();
    EXPECT_TRUE(roller.SetStayOnTop(true));
    EXPECT_TRUE(roller.StaysOnTop());
    EXPECT_FALSE(roller.SetStayOnTop(false));
    EXPECT_FALSE(roller.StaysOnTop());
}

}  // namespace
}  // namespace qvl
