//  wheel_notches_test.cpp
//  Browser wheel events counted as GLFW scroll notches.
#include <gtest/gtest.h>

#include "app/wheel_notches.h"

namespace {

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
    EXPECT_EQ(wheelNotches(-100.0, wheelDeltaPixels), 1.0);
    EXPECT_EQ(wheelNotches(4.0, wheelDeltaPixels), -1.0);
    EXPECT_EQ(wheelNotches(-0.5, wheelDeltaLines), 1.0);
}

TEST(WheelNotchesTest, EventsHoldingSeveralNotchesCountThemAll) {
    EXPECT_EQ(wheelNotches(-240.0, wheelDeltaPixels), 2.0);
    EXPECT_EQ(wheelNotches(360.0, wheelDeltaPixels), -3.0);
    EXPECT_EQ(wheelNotches(-9.0, wheelDeltaLines), 3.0);
    EXPECT_EQ(wheelNotches(2.0, wheelDeltaPages), -2.0);
}

TEST(WheelNotchesTest, NoVerticalTravelIsNoNotch) {
    EXPECT_EQ(wheelNotches(0.0, wheelDeltaPixels), 0.0);
    EXPECT_EQ(wheelNotches(0.0, wheelDeltaLines), 0.0);
}

}  // namespace
