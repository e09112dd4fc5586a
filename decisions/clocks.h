//  clocks.h
//  The program's two clocks. The frame loop's clock measures each frame, for
//  movement; the pause clock is what the spinning objects read: the outside
//  time with the paused stretches taken out, so Space stops the spin and
//  starts it again from the same pose. Neither reads a clock itself: the
//  caller passes the time.
#pragma once

// The frame loop's clock: the time of the previous frame and the time the
// last frame took, both in seconds as 32-bit floats.
struct FrameClock {
    float lastFrame;  // the previous frame's clock reading; 0 before the first
    float deltaTime;  // the time the last frame took
};

// Takes this frame's clock reading: deltaTime becomes the time since the
// previous reading (since 0 for the first frame), and lastFrame the reading.
void advanceFrameClock(FrameClock& clock, float currentFrame);

// After the loop has waited for events, the wait is no frame's time: the
// next frame measures from now, so a key that ended the wait moves the
// camera by a frame's step, not by the whole wait.
void restartFrameClock(FrameClock& clock, float now);

struct PauseClock {
    bool paused;
    double pausedAt;     // the outside time at which the current pause began
    double pausedTotal;  // the length of every pause that has ended
};

constexpr PauseClock runningPauseClock{.paused = false, .pausedAt = 0.0, .pausedTotal = 0.0};

// Pauses a running clock, or resumes a paused one, at outside time now.
void togglePause(PauseClock& clock, double now);

// The objects' time at outside time now: it stands still while paused and
// goes on from where it stood when resumed.
double objectTime(const PauseClock& clock, double now);

// The frames drawn after an event before a still picture may stop being
// drawn: the panel shows what an event did a frame or two after it.
constexpr int framesToSettle = 3;

// Whether the frame loop may wait for the next event instead of drawing:
// the spin is paused, no arrow key moves the camera, and framesToSettle
// frames have been drawn since the last event. Nothing else in the picture
// changes without an event.
bool mayWaitForEvents(const PauseClock& pauseClock, bool cameraMoving, int framesSinceEvent);
