//  clocks.cpp
#include "decisions/clocks.h"

void advanceFrameClock(FrameClock& clock, float currentFrame) {
    clock.deltaTime = currentFrame - clock.lastFrame;
    clock.lastFrame = currentFrame;
}

void restartFrameClock(FrameClock& clock, float now) {
    clock.lastFrame = now;
}

void togglePause(PauseClock& clock, double now) {
    if (clock.paused) {
        clock.pausedTotal += now - clock.pausedAt;
    } else {
        clock.pausedAt = now;
    }
    clock.paused = !clock.paused;
}

double objectTime(const PauseClock& clock, double now) {
    // Pausing at 5 and resuming at 8 makes pausedTotal 3. The result is 5 - 0 = 5 all through the
    // pause, 8 - 3 = 5 at the moment of resuming and 7 at outside time 10, so the pose does not
    // jump.
    return (clock.paused ? clock.pausedAt : now) - clock.pausedTotal;
}

bool mayWaitForEvents(const PauseClock& pauseClock, bool cameraMoving, int framesSinceEvent) {
    return pauseClock.paused && !cameraMoving && framesSinceEvent >= framesToSettle;
}
