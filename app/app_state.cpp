//  app_state.cpp
#include "app/app_state.h"

#include <GLFW/glfw3.h>

#include "scene/scene.h"

#include "app/window.h"

// Fills the state by position, so these values must keep AppState's field order; glfwGetTime is
// stored as a function, not called here.
AppState app = {makeStartCamera(),
                makeStartInteractionState(),
                {0.0f, 0.0f},
                windowAspect,
                glfwGetTime,
                programWindow.width,
                programWindow.height,
                closedPanel,
                runningPauseClock,
                0.0,
                {}};
