//  frame_clock.h
//  The frame loop's clock: the time of the previous frame and the time the
//  last frame took, both in seconds as 32-bit floats.
#pragma once

struct FrameClock {
    float lastFrame;  // the previous frame's clock reading; 0 before the first
    float deltaTime;  // the time the last frame took
};

// Takes this frame's clock reading: deltaTime becomes the time since the
// previous reading (since 0 for the first frame), and lastFrame the reading.
void advanceFrameClock(FrameClock& clock, float currentFrame);
