/*
 * Checks WindowPlacement::fitToScreens, which takes a stored window rectangle and the available
 * screen rectangles and returns where the window should be placed. Each row of the table gives a
 * stored rectangle, the screens and the expected result. The loop runs every row, and SCOPED_TRACE
 * tags any failure with that row's description.
 */
#include "frame/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// How a failing case shows a rectangle (found by GoogleTest next to QRect).
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

// A 1920x1080 primary screen with a 40-pixel panel at the top, and a second
// 1280x1024 screen to its right.
const QRect kPrimary(0, 40, 1920, 1040);
// Its top at y=0 lies above the primary's usable top at 40. So in the last case a window at
// 1900,-20 is expected at 1920,0 on this screen, where 780 of its 800 pixels already were.
const QRect kSecond(1920, 0, 1280, 1024);

} // namespace

TEST(WindowPlacement, BringsAStoredPlacementOntoTheScreensThereAre)
{
    // Worked rows: with the second screen gone, x=2000 with width 800 is pulled back until its
    // right edge meets 1920, which gives x=1120. A 500x400 window far off lands at 1920-500=1420
    // and 40+1040-400=680.
    const struct
    {
        const char* what;
        QRect stored;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"on the screen: kept", QRect(100, 100, 800, 600), {kPrimary}, QRect(100, 100, 800, 600)},
        {"sticking out right and below, grip on the screen: kept",
         QRect(1800, 1000, 800, 600),
         {kPrimary},
         QRect(1800, 1000, 800, 600)},
        {"on the second screen: kept", QRect(2000, 100, 800, 600), {kPrimary, kSecond}, QRect(2000, 100, 800, 600)},
        {"second screen gone: moved whole onto the primary one",
         QRect(2000, 100, 800, 600),
         {kPrimary},
         QRect(1120, 100, 800, 600)},
        {"far off right and below", QRect(6000, 5000, 500, 400), {kPrimary}, QRect(1420, 680, 500, 400)},
        {"left of and above every screen", QRect(-3000, -2000, 500, 400), {kPrimary}, QRect(0, 40, 500, 400)},
        {"grip under the top panel", QRect(300, 10, 500, 400), {kPrimary}, QRect(300, 40, 500, 400)},
        {"larger than the screen (another scale factor): shrunk onto it",
         QRect(50, 60, 3840, 2160),
         {kPrimary},
         kPrimary},
        {"wider than the screen only", QRect(200, 100, 2500, 600), {kPrimary}, QRect(0, 100, 1920, 600)},
        {"larger than the second screen it is on", QRect(1950, 10, 1800, 1200), {kPrimary, kSecond}, kSecond},
        {"grip on no screen, mostly on the second",
         QRect(1900, -20, 800, 600),
         {kPrimary, kSecond},
         QRect(1920, 0, 800, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::fitToScreens(c.stored, c.screens), c.expected);
    }
}
