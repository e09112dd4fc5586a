//  app_state.cpp
#include "app/app_state.h"

#include <GLFW/glfw3.h>

#include "scene/scene.h"

AppState app = {makeStartCamera(), makeStartInteractionState(), {0.0f, 0.0f}, windowAspect, glfwGetTime, {}};
