//  clocks_test.cpp
//  The frame loop's clock, and the objects' clock: it stops on pause and
//  resumes without a jump.
#include <gtest/gtest.h>

#include "decisions/clocks.h"

namespace {

TEST(FrameClockTest, TheFirstFrameTakesAllTheTimeSinceZeroThenEachFrameItsOwn) {
    FrameClock clock{.lastFrame = 0.0f, .deltaTime = 0.0f};
    advanceFrameClock(clock, 1.75f);
    EXPECT_EQ(clock.deltaTime, 1.75f);
    advanceFrameClock(clock, 1.8f);
    EXPECT_EQ(clock.deltaTime, 1.8f - 1.75f);
    EXPECT_EQ(clock.lastFrame, 1.8f);
}

TEST(PauseClockTest, RunningClockIsTheOutsideTime) {
    const PauseClock clock = runningPauseClock;
    EXPECT_EQ(objectTime(clock, 0.0), 0.0);
    EXPECT_EQ(objectTime(clock, 12.5), 12.5);
}

TEST(PauseClockTest, PausedClockStandsStill) {
    PauseClock clock = runningPauseClock;
    togglePause(clock, 3.25);
    EXPECT_TRUE(clock.paused);
    EXPECT_EQ(objectTime(clock, 3.25), 3.25);
    EXPECT_EQ(objectTime(clock, 4.0), 3.25);
    EXPECT_EQ(objectTime(clock, 100.0), 3.25);
}

TEST(PauseClockTest, ResumesFromThePausedPoseWithoutAJump) {
    PauseClock clock = runningPauseClock;
    togglePause(clock, 2.0);
    togglePause(clock, 7.5);
    EXPECT_FALSE(clock.paused);
    EXPECT_EQ(objectTime(clock, 7.5), 2.0);
    EXPECT_EQ(objectTime(clock, 8.5), 3.0);
}

TEST(PauseClockTest, SeveralPausesAddUp) {
    PauseClock clock = runningPauseClock;
    togglePause(clock, 1.0);
    togglePause(clock, 2.0);  // one second paused
    togglePause(clock, 4.0);
    EXPECT_EQ(objectTime(clock, 9.0), 3.0);
    togglePause(clock, 6.5);  // two and a half more
    EXPECT_EQ(objectTime(clock, 10.0), 6.5);
}

}  // namespace
