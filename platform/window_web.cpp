//  window_web.cpp
//  Opening the window in the browser: emscripten's GLFW puts the page's
//  canvas in the window's place, with a WebGL 2 context whose entry points
//  are linked in, so there is no loader to run. Fullscreen is the browser's
//  own (its F11), so the program has none here.
#include "platform/window.h"

#include <GLFW/glfw3.h>

GLFWwindow* openWindow(const WindowDesc& desc) {
    if (!glfwInit()) {
        return nullptr;
    }
    // No context hints: emscripten's GLFW takes the context's kind from the
    // link, which allows WebGL 2 alone, the OpenGL ES 3.0 that the program's
    // 3.3 core calls map onto. A canvas is always shown, so desc.visible has
    // no say here either.
    // The drawing buffer has no alpha channel: every pixel the program draws
    // is opaque, and an opaque canvas is composited without being blended
    // over the page beneath it, which in software is a good part of a frame.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(desc.width, desc.height, desc.title, nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    return window;
}

void toggleFullscreen(GLFWwindow* /*window*/) {}
