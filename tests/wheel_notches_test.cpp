//  wheel_notches_test.cpp
//  Browser wheel events counted as GLFW scroll notches.
#include <gtest/gtest.h>

#include "decisions/wheel_notches.h"

namespace {

// The sign flips between the two conventions: a browser's negative delta is GLFW's positive
// scroll. One notch is 120 pixels, 3 lines or 1 page, and EXPECT_EQ compares the doubles exactly,
// so a near-whole result fails.
TEST(WheelNotchesTest, OneNotchAwayFromTheUserIsPlusOneInEveryUnit) {
    EXPECT_EQ(wheelNotches(-120.0, wheelDeltaPixels), 1.0);
    EXPECT_EQ(wheelNotches(-3.0, wheelDeltaLines), 1.0);
    EXPECT_EQ(wheelNotches(-1.0, wheelDeltaPages), 1.0);
}

TEST(WheelNotchesTest, OneNotchTowardsTheUserIsMinusOne) {
    EXPECT_EQ(wheelNotches(120.0, wheelDeltaPixels), -1.0);
    EXPECT_EQ(wheelNotches(3.0, wheelDeltaLines), -1.0);
    EXPECT_EQ(wheelNotches(1.0, wheelDeltaPages), -1.0);
}

TEST(WheelNotchesTest, HundredPixelNotchesAndSmallStepsStillCountOne) {
    // By proportion these would be about 0.83, 0.03 and 0.17 of a notch; a nonzero delta must
    // still count as one whole notch, with its sign flipped.
    EXPECT_EQ(wheelNotches(-100.0, wheelDeltaPixels), 1.0);
    EXPECT_EQ(wheelNotches(4.0, wheelDeltaPixels), -1.0);
    EXPECT_EQ(wheelNotches(-0.5, wheelDeltaLines), 1.0);
}

TEST(WheelNotchesTest, EventsHoldingSeveralNotchesCountThemAll) {
    // Larger deltas divide by their unit's notch size: 240 / 120 is 2, 9 / 3 is 3.
    EXPECT_EQ(wheelNotches(-240.0, wheelDeltaPixels), 2.0);
    EXPECT_EQ(wheelNotches(360.0, wheelDeltaPixels), -3.0);
    EXPECT_EQ(wheelNotches(-9.0, wheelDeltaLines), 3.0);
    EXPECT_EQ(wheelNotches(2.0, wheelDeltaPages), -2.0);
}

TEST(WheelNotchesTest, WithShiftASidewaysScrollStandsForTheWheel) {
    // deltaX, deltaY, Shift held: the vertical delta counted
    struct Case {
        double deltaX;
        double deltaY;
        bool shiftHeld;
        double counted;
    };
    const Case cases[] = {
        {120.0, 0.0, true, 120.0},     // Shift + wheel down, as browsers turn it
        {-120.0, 0.0, true, -120.0},   // Shift + wheel up
        {120.0, 0.0, false, 0.0},      // a sideways scroll alone moves nothing
        {30.0, -120.0, true, -120.0},  // vertical travel comes first
        {30.0, -120.0, false, -120.0},
    };
    for (const Case& c : cases) {
        // The result keeps the browser's sign; wheelNotches does the flip, turning a counted 120
        // pixels into -1.
        EXPECT_EQ(wheelVerticalDelta(c.deltaX, c.deltaY, c.shiftHeld), c.counted)
            << c.deltaX << ", " << c.deltaY << ", shift " << c.shiftHeld;
    }
}

TEST(WheelNotchesTest, NoVerticalTravelIsNoNotch) {
    // Zero is exempt from the one-notch minimum. A negated zero also passes, since -0.0 equals
    // 0.0.
    EXPECT_EQ(wheelNotches(0.0, wheelDeltaPixels), 0.0);
    EXPECT_EQ(wheelNotches(0.0, wheelDeltaLines), 0.0);
}

}  // namespace
