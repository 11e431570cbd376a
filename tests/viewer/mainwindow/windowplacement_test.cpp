// A stored window rectangle is kept where it is usable, and brought back
// within reach when the settings file holds positions or sizes no screen has.
#include "viewer/mainwindow/windowplacement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace qvl {
namespace {

// Smallest size a placed window may have. A width of INT32_MIN becomes 400, and with no screen a
// 10 by 10 window grows to 400 by 300.
const QSize kMinimum(400, 300);
const QRect kScreen(0, 0, 1280, 800);
// Starts where kScreen ends, so the two screens form one wide desktop.
const QRect kRightScreen(1280, 0, 1920, 1080);

struct PlacementCase {
    const char* what;
    StoredRect stored;
    QList<QRect> screens;
    QRect expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Each case goes through PlaceOnScreens with the same minimum, and its description is printed on
// failure.
TEST_P(PlacementTest, PlacesTheWindow) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceOnScreens(c.stored, c.screens, kMinimum), c.expected) << c.what;
}

// With the right screen gone, a window at x 1500 that is 800 wide is pulled left until its right
// edge meets 1280, giving x 480. One far below lands at y 700, 100 pixels above the screen's
// bottom. One larger than the screen is cut to the screen's 1280 by 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        PlacementCase{"on the screen", {100, 80, 800, 600}, {kScreen}, QRect(100, 80, 800, 600)},
        PlacementCase{"title bar partly above the top, still reachable",
                      {100, 10, 800, 600},
                      {kScreen},
                      QRect(100, 10, 800, 600)},
        PlacementCase{"on the second screen",
                      {1500, 100, 800, 600},
                      {kScreen, kRightScreen},
                      QRect(1500, 100, 800, 600)},
        PlacementCase{
            "second screen gone", {1500, 100, 800, 600}, {kScreen}, QRect(480, 100, 800, 600)},
        PlacementCase{
            "above every screen", {100, -500, 800, 600}, {kScreen}, QRect(100, 30, 800, 600)},
        PlacementCase{
            "left of every screen", {-2000, 100, 800, 600}, {kScreen}, QRect(0, 100, 800, 600)},
        PlacementCase{
            "below every screen", {100, 5000, 800, 600}, {kScreen}, QRect(100, 700, 800, 600)},
        PlacementCase{"dword 80000000 as the width",
                      {100, 80, INT32_MIN, 600},
                      {kScreen},
                      QRect(100, 80, 400, 600)},
        PlacementCase{"larger than every screen",
                      {0, 30, 100000, 100000},
                      {kScreen},
                      QRect(0, 30, 1280, 800)},
        PlacementCase{"extreme position",
                      {INT32_MAX, INT32_MIN, 800, 600},
                      {kScreen},
                      QRect(480, 30, 800, 600)},
        PlacementCase{
            "no screen known: size limited only", {-5, -5, 10, 10}, {}, QRect(-5, -5, 400, 300)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_', and "on the screen" names the case on_the_screen.
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace qvl
