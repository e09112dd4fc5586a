//  frame_clock.cpp
#include "app/frame_clock.h"

float lastFrame = 0.0f;
float deltaTime = 0.0f;

void advanceFrameClock(float currentFrame) {
    deltaTime = currentFrame - lastFrame;
    lastFrame = currentFrame;
}
