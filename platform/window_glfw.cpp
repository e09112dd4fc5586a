//  window_glfw.cpp
//  Opening the window on the desktop: GLFW for the window and context, the
//  generated loader for the OpenGL entry points; and fullscreen.
#include "platform/window.h"

#include <iostream>
#include <string>

#include <GLFW/glfw3.h>

#include "decisions/startup_failure.h"
#include "gl/gl.h"

namespace {

// The window library's latest error description, kept by its error
// callback for the line that tells why start-up failed.
std::string windowLibraryError;

void keepWindowLibraryError(int /*code*/, const char* description) {
    windowLibraryError = description;
}

// One line on the error stream: what failed, the window library's reason,
// and what the program needs. Standard output keeps its own lines.
void reportStartupFailure(StartupFailure failure, const std::string& reason) {
    std::cerr << startupFailureLine(failure, reason) << std::endl;
}

// One window, so one record; the key callback reaches it through toggleFullscreen.
FullscreenState windowFullscreen{.fullscreen = false, .windowed = {.x = 0, .y = 0, .width = 0, .height = 0}};

}  // namespace

GLFWwindow* openWindow(const WindowDesc& desc) {
    glfwSetErrorCallback(keepWindowLibraryError);
    if (!glfwInit()) {
        reportStartupFailure(StartupFailure::WindowLibrary, windowLibraryError);
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    if (!desc.visible) {
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    }
    if (desc.samples) {
        glfwWindowHint(GLFW_SAMPLES, *desc.samples);
    }
    GLFWwindow* window = glfwCreateWindow(desc.width, desc.height, desc.title, nullptr, nullptr);
    if (window == nullptr) {
        reportStartupFailure(StartupFailure::Window, windowLibraryError);
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::cout << "Failed to initialize GLAD" << std::endl;
        reportStartupFailure(StartupFailure::Loader, "");  // the loader gives no reason
        return nullptr;
    }
    return window;
}

void toggleFullscreen(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return;
    }
    WindowPlace current{};
    glfwGetWindowPos(window, &current.x, &current.y);
    glfwGetWindowSize(window, &current.width, &current.height);
    const WindowPlace monitorArea{.x = 0, .y = 0, .width = mode->width, .height = mode->height};
    const WindowPlace next = toggleFullscreenPlace(windowFullscreen, current, monitorArea);
    glfwSetWindowMonitor(window, windowFullscreen.fullscreen ? monitor : nullptr, next.x, next.y, next.width,
                         next.height, windowFullscreen.fullscreen ? mode->refreshRate : GLFW_DONT_CARE);
}
