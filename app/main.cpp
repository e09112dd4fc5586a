//  main.cpp
//  Candlework Basic Lighting: start-up, the frame loop and shutdown.
#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "app/frame_clock.h"
#include "app/input.h"
#include "app/run_data.h"
#include "render/gl.h"
#include "render/mesh.h"
#include "render/shader_program.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/frame_renderer.h"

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
    // Each of these reports its own failures and start-up goes on regardless.
    // The run data is read from the first place that has the shader pair.
    const RunDataSearch runData = findRunDataFromHere("");
    if (!runData.found) {
        std::cerr << runDataNotFoundLine(runData) << std::endl;
    }
    ShaderProgram shaderProgram(runDataPath(runData.directory, vertexShaderName).c_str(),
                                runDataPath(runData.directory, fragmentShaderName).c_str());
    const MeshHandles meshes = createMeshes();
    const TextureHandles textures = loadTextures(runData.directory);
    bindSamplerUnits(shaderProgram);
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
    installInputCallbacks(window);
    const FrameConstants frameConstants = prepareFrameConstants();

    // --- Frame loop ------------------------------------------------------------
    // Input callbacks run inside glfwPollEvents, so the next frame sees them.
    while (!glfwWindowShouldClose(window)) {
        advanceFrameClock(static_cast<float>(glfwGetTime()));
        applyHeldMovementKeys(window, deltaTime);
        renderFrame(shaderProgram.programId, meshes, textures, frameConstants, camera, interaction, projectionAspect);
        glfwSwapBuffers(window);
        glfwPollEvents();
    }

    // --- Shutdown --------------------------------------------------------------
    // The textures and the program go with the context.
    deleteMeshes(meshes);
    glfwTerminate();
    return 0;
}
