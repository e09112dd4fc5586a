//  window.cpp
//  Opening the window on the desktop: GLFW for the window and context, the
//  generated loader for the OpenGL entry points.
#include "app/window.h"

#include <iostream>

#include <GLFW/glfw3.h>

#include "render/gl.h"

GLFWwindow* openWindow(const WindowDesc& desc) {
    if (!glfwInit()) {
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
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::cout << "Failed to initialize GLAD" << std::endl;
        return nullptr;
    }
    return window;
}
