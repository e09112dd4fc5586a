//  program.cpp
//  The program's phases; the process-wide state they read is in app_state.h.
#include "app/program.h"

#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/frame_pictures.h"
#include "app/input_callbacks.h"
#include "app/run_data.h"
#include "app/window.h"
#include "render/gl.h"

void prepareContext() {
    glEnable(GL_DEPTH_TEST);
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);
}

RunResources createRunResources(const std::string& dataDirectory) {
    ShaderProgram shaderProgram(runDataPath(dataDirectory, vertexShaderName).c_str(),
                                runDataPath(dataDirectory, fragmentShaderName).c_str());
    const MeshHandles meshes = createMeshes();
    const TextureHandles textures = loadTextures(dataDirectory);
    bindSamplerUnits(shaderProgram);
    glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
    return {shaderProgram, meshes, textures, prepareFrameConstants()};
}

void runFrame(GLFWwindow* window, const RunResources& run) {
    drawFrame(window, run);
    if (app.interaction.screenshotAsked) {
        app.interaction.screenshotAsked = false;
        saveNumberedFramePicture(window, std::cout, std::cerr);
    }
    glfwSwapBuffers(window);
    glfwPollEvents();
}

void drawFrame(GLFWwindow* window, const RunResources& run) {
    advanceFrameClock(app.frameClock, static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(window, app.frameClock.deltaTime);
    renderFrame(run.shaderProgram.programId, run.meshes, run.textures, run.frameConstants, app.camera,
                app.interaction.scene, app.projectionAspect, app.spinClock);
}

void shutDown(const RunResources& run) {
    deleteMeshes(run.meshes);
    glfwTerminate();
}
