//  frame_clock.h
//  The frame loop's clock: the time of the previous frame and the time the
//  last frame took, both in seconds as 32-bit floats.
#pragma once

extern float lastFrame;
extern float deltaTime;

// Takes this frame's clock reading: deltaTime becomes the time since the
// previous reading (since 0 for the first frame), and lastFrame the reading.
void advanceFrameClock(float currentFrame);
