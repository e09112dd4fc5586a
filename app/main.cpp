//  main.cpp
//  Candlework Basic Lighting: start-up, the frame loop and shutdown.
#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "app/frame_clock.h"
#include "render/gl.h"
#include "render/shader_program.h"

int main() {
    // --- Initialization: window, context and loader ---------------------------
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
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::cout << "Failed to initialize GLAD" << std::endl;
        return -1;
    }
    glEnable(GL_DEPTH_TEST);
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);

    // --- Initialization: GPU resources and input ------------------------------
    ShaderProgram shaderProgram("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs");
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);

    // --- Frame loop ------------------------------------------------------------
    while (!glfwWindowShouldClose(window)) {
        advanceFrameClock(static_cast<float>(glfwGetTime()));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwPollEvents();
    }

    // --- Shutdown --------------------------------------------------------------
    glfwTerminate();
    return 0;
}
