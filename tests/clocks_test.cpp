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

TEST(FrameClockTest, AfterAWaitTheNextFrameMeasuresFromTheWaitsEnd) {
    FrameClock clock{.lastFrame = 0.0f, .deltaTime = 0.0f};
    advanceFrameClock(clock, 2.0f);
    restartFrameClock(clock, 30.0f);  // waited from 2 s to 30 s
    advanceFrameClock(clock, 30.25f);
    EXPECT_EQ(clock.deltaTime, 0.25f);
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

// Only a paused, still picture whose last event has been drawn may wait.
TEST(WaitForEventsTest, OnlyAPausedStillSettledPictureWaits) {
    PauseClock paused = runningPauseClock;
    togglePause(paused, 1.0);
    struct Case {
        const PauseClock& pauseClock;
        bool cameraMoving;
        int framesSinceEvent;
        bool waits;
    };
    const Case cases[] = {
        {paused, false, framesToSettle, true},
        {paused, false, framesToSettle - 1, false},  // the last event's frames still to draw
        {paused, false, 0, false},
        {paused, true, framesToSettle, false},              // an arrow key held
        {runningPauseClock, false, framesToSettle, false},  // spinning
        {runningPauseClock, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pauseClock.paused << " " << c.cameraMoving << " " << c.framesSinceEvent);
        EXPECT_EQ(mayWaitForEvents(c.pauseClock, c.cameraMoving, c.framesSinceEvent), c.waits);
    }
}

}  // namespace
