//  frame_clock.cpp
#include "app/frame_clock.h"

// Measures frame time, subtracting before lastFrame is overwritten; afterwards deltaTime would be
// 0.
void advanceFrameClock(FrameClock& clock, float currentFrame) {
    clock.deltaTime = currentFrame - clock.lastFrame;
    clock.lastFrame = currentFrame;
}
