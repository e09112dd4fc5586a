//  startup_floor.cpp
//  The least a program can do to put the window on screen: the program's
//  window and context, the GL entry points, one cleared frame. The start-up
//  benchmark holds the program's own start-up against it.
#include <GLFW/glfw3.h>

#include "gl/gl.h"
#include "platform/window.h"
#include "scene/scene.h"

int main() {
    GLFWwindow* window = openWindow(programWindow);
    if (window == nullptr) {
        return -1;
    }
    // The program's clear colour, so the watcher knows this frame the same way.
    glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    while (!glfwWindowShouldClose(window)) {
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
