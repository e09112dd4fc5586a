//  clear_floor.cpp
//  The least a page can do each frame: the program's canvas and WebGL 2
//  context, cleared to the program's colour and presented. The web benchmark
//  holds the program's page against this one.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>

#include "gl/gl.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace {

void clearAndPresent(void* window) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(static_cast<GLFWwindow*>(window));
    glfwPollEvents();
}

}  // namespace

int main() {
    GLFWwindow* window = openWindow(programWindow);
    if (window == nullptr) {
        return -1;
    }
    glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
    emscripten_set_main_loop_arg(clearAndPresent, window, 0, EM_TRUE);
    return 0;
}
