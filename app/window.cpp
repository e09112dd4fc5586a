//  window.cpp
//  Opening the window on the desktop: GLFW for the window and context, the
//  generated loader for the OpenGL entry points.
#include "app/window.h"

#include <iostream>
#include <string>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/startup_failure.h"
#include "render/gl.h"

namespace {

void keepWindowLibraryError(int /*code*/, const char* description) {
    app.windowLibraryError = description;
}

// One line on the error stream: what failed, the window library's reason,
// and what the program needs. Standard output keeps its own lines.
void reportStartupFailure(StartupFailure failure, const std::string& reason) {
    std::cerr << startupFailureLine(failure, reason) << std::endl;
}

}  // namespace

GLFWwindow* openWindow(const WindowDesc& desc) {
    glfwSetErrorCallback(keepWindowLibraryError);
    if (!glfwInit()) {
        reportStartupFailure(StartupFailure::WindowLibrary, app.windowLibraryError);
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
        reportStartupFailure(StartupFailure::Window, app.windowLibraryError);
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
