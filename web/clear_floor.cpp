//  clear_floor.cpp
//  The least a page can do each frame: the program's canvas and WebGL 2
//  context, cleared to the program's colour and presented. The web benchmark
//  holds the program's page against this one.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>

#include "render/gl.h"

namespace {

void clearAndPresent(void* window) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(static_cast<GLFWwindow*>(window));
    glfwPollEvents();
}

}  // namespace

int main() {
    if (!glfwInit()) {
        return -1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(800, 600, "Candlework_Basic_Lighting", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
    emscripten_set_main_loop_arg(clearAndPresent, window, 0, EM_TRUE);
    return 0;
}
