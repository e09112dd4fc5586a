//  process_state.cpp
#include "entry/process_state.h"

#include <GLFW/glfw3.h>

#include "decisions/window_place.h"

// Fills the state before main runs, when no window exists yet. That works for the clock because
// glfwGetTime is only stored here as a function pointer, not called; main may replace it later.
AppState app = {
    .camera = makeStartCamera(),
    .interaction = makeStartInteractionState(),
    .startInteraction = makeStartInteractionState(),
    .frameClock = {.lastFrame = 0.0f, .deltaTime = 0.0f},
    .projectionAspect = windowAspect,
    .spinClock = glfwGetTime,
    .framebufferWidth = programWindow.width,
    .framebufferHeight = programWindow.height,
    .panel = closedPanel,
    .pauseClock = runningPauseClock,
    .heldObjectTime = 0.0,
    .probe = std::nullopt,
    .probeLost = std::nullopt,
    .model = {.mesh = {}, .revision = 0},
    .framesSinceEvent = 0,
    .multisampled = false,
};
