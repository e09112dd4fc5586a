//  fullscreen.cpp
#include "app/fullscreen.h"

#include <GLFW/glfw3.h>

namespace {

// One window, so one record; the key callback reaches it through toggleFullscreen.
FullscreenState windowFullscreen{false, {0, 0, 0, 0}};

}  // namespace

// Switches between fullscreen and windowed: a decision free of GLFW calls flips the flag and picks
// the next place, and toggleFullscreen measures the window, asks for that decision and applies it.
WindowPlace toggleFullscreenPlace(FullscreenState& state, const WindowPlace& current, const WindowPlace& monitor) {
    state.fullscreen = !state.fullscreen;
    if (state.fullscreen) {
        state.windowed = current;
        return monitor;
    }
    return state.windowed;
}

void toggleFullscreen(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    // Leaving before the decision keeps the flag unflipped, so it still matches the unchanged
    // window.
    if (mode == nullptr) {
        return;
    }
    WindowPlace current{};
    glfwGetWindowPos(window, &current.x, &current.y);
    glfwGetWindowSize(window, &current.width, &current.height);
    const WindowPlace next = toggleFullscreenPlace(windowFullscreen, current, {0, 0, mode->width, mode->height});
    // The flag already holds the new mode here; a null monitor tells GLFW to make it a normal
    // window again.
    glfwSetWindowMonitor(window, windowFullscreen.fullscreen ? monitor : nullptr, next.x, next.y, next.width,
                         next.height, windowFullscreen.fullscreen ? mode->refreshRate : GLFW_DONT_CARE);
}
