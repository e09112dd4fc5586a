//  program.cpp
//  The program's phases; the process-wide state they read is in app_state.h.
#include "entry/program.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "decisions/run_data.h"
#include "entry/app_state.h"
#include "gl/gl.h"
#include "platform/callbacks.h"
#include "platform/panel_gui.h"
#include "platform/pictures.h"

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
    return {
        .shaderProgram = shaderProgram,
        .meshes = meshes,
        .textures = textures,
        .frameConstants = prepareFrameConstants(),
    };
}

namespace {

// The spinning objects' time: the spin clock (the window library's, or the
// fixed time asked for) with Space's pauses taken out.
double objectClock() {
    return objectTime(app.pauseClock, app.spinClock());
}

// Compare mode draws the scene twice; both halves read the one reading taken
// at the frame's start, so they show the same pose.
double heldObjectClock() {
    return app.heldObjectTime;
}

FrameView viewOfApp(Clock clock) {
    return {
        .camera = app.camera,
        .settings = app.interaction.scene,
        .aspect = app.projectionAspect,
        .clock = clock,
    };
}

}  // namespace

void drawFrame(GLFWwindow* window, const RunResources& run) {
    advanceFrameClock(app.frameClock, static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(window, app.frameClock.deltaTime);
    if (app.panel.compare) {
        app.heldObjectTime = objectClock();
        renderComparedFrame(run, viewOfApp(heldObjectClock), app.panel.compareType, app.framebufferWidth,
                            app.framebufferHeight);
    } else {
        renderFrame(run, viewOfApp(objectClock));
    }
    drawPanel(window, app);
}

void runFrame(GLFWwindow* window, const RunResources& run) {
    drawFrame(window, run);
    if (app.interaction.screenshotAsked) {
        app.interaction.screenshotAsked = false;
        saveNumberedFramePicture(window, app.multisampled, std::cout, std::cerr);
    }
    glfwSwapBuffers(window);
    app.framesSinceEvent = std::min(app.framesSinceEvent + 1, framesToSettle);
    glfwPollEvents();
}

int runLoop(GLFWwindow* window, const RunResources& run, const RunLength& length) {
    if (!length.frames) {
        while (!glfwWindowShouldClose(window)) {
            // Minimised, nothing is seen; paused with nothing moving, the
            // picture stays as it is. Either way no frames and no processor
            // time until an event comes. The spin follows the clock, so the
            // first frame after a restore shows the objects where they would be.
            if (app.interaction.windowIconified ||
                mayWaitForEvents(app.pauseClock, movementKeyHeld(window), app.framesSinceEvent)) {
                glfwWaitEvents();
                restartFrameClock(app.frameClock, static_cast<float>(glfwGetTime()));
                continue;
            }
            runFrame(window, run);
        }
        return 0;
    }
    // A run that ends by itself: its frames (fewer if the window is closed
    // first), the last one saved when a picture is asked for.
    for (int frame = 1; frame < *length.frames && !glfwWindowShouldClose(window); ++frame) {
        runFrame(window, run);
    }
    if (length.screenshotPath.empty()) {
        runFrame(window, run);
        return 0;
    }
    drawFrame(window, run);
    const std::string error = saveFramePicture(window, app.multisampled, length.screenshotPath);
    if (!error.empty()) {
        std::cerr << "Screenshot failed: " << error << std::endl;
        return 1;
    }
    return 0;
}

void shutDown(const RunResources& run) {
    destroyPanelGui(app);
    deleteMeshes(run.meshes);
    glfwTerminate();
}
