//  window_web.cpp
//  Opening the window in the browser: emscripten's GLFW puts the page's
//  canvas in the window's place, with a WebGL 2 context whose entry points
//  are linked in, so there is no loader to run.
#include "app/window.h"

#include <GLFW/glfw3.h>

GLFWwindow* openWindow(const WindowDesc& desc) {
    if (!glfwInit()) {
        return nullptr;
    }
    // The desktop's hints. emscripten's GLFW takes the context's version from
    // the link, which allows WebGL 2 alone: the OpenGL ES 3.0 that 3.3 core
    // code needs. A canvas is always shown, so desc.visible has no say here.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(desc.width, desc.height, desc.title, nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    return window;
}
