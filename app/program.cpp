//  program.cpp
//  The program's phases; the process-wide state they read is in app_state.h.
#include "app/program.h"

#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/frame_pictures.h"
#include "app/input_callbacks.h"
#include "app/panel_gui.h"
#include "app/pause_clock.h"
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

}  // namespace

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
    if (app.panel.compare) {
        app.heldObjectTime = objectClock();
        renderComparedFrame(run.shaderProgram.programId, run.meshes, run.textures, run.frameConstants, app.camera,
                            app.interaction.scene, app.panel.compareType, app.projectionAspect, heldObjectClock,
                            app.framebufferWidth, app.framebufferHeight);
    } else {
        renderFrame(run.shaderProgram.programId, run.meshes, run.textures, run.frameConstants, app.camera,
                    app.interaction.scene, app.projectionAspect, objectClock);
    }
    if (app.panel.open) {
        if (!app.panel.guiCreated) {
            createPanelGui(window);
            installPanelCallbacks(window);
            app.panel.guiCreated = true;
        }
        drawPanel(window, app.panel, app.interaction, app.camera, app.pauseClock, app.spinClock());
    }
}

void shutDown(const RunResources& run) {
    if (app.panel.guiCreated) {
        destroyPanelGui();
        app.panel.guiCreated = false;
    }
    deleteMeshes(run.meshes);
    glfwTerminate();
}
