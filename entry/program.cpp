//  program.cpp
//  The program's phases; the process-wide state they read is in process_state.h.
#include "entry/program.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>

#include "decisions/probe_line.h"
#include "decisions/probe_reading.h"
#include "decisions/run_data.h"
#include "entry/process_state.h"
#include "gl/gl.h"
#include "gl/probe_marks.h"
#include "gl/probe_readback.h"
#include "platform/callbacks.h"
#include "platform/panel_gui.h"
#include "platform/pictures.h"
#include "platform/window.h"
#include "scene/compare_labels.h"
#include "scene/probe_arrows.h"

namespace {

void prepareContext() {
    glEnable(GL_DEPTH_TEST);
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);
}

RunResources createRunResources(const std::string& dataDirectory) {
    const std::string vertexPath = runDataPath(dataDirectory, vertexShaderName);
    const std::string fragmentPath = runDataPath(dataDirectory, fragmentShaderName);
    const LightingShader lightingShader(vertexPath, fragmentPath);
    const MeshHandles meshes = createMeshes();
    const TextureHandles textures = loadTextures(dataDirectory);
    bindSamplerUnits(lightingShader.pairAsItIs());
    glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
    return {
        .lightingShader = lightingShader,
        .meshes = meshes,
        .textures = textures,
        .frameConstants = prepareFrameConstants(),
        .surfaces = {},
        .probeMarks = std::nullopt,
        .lightGuides = std::nullopt,
        .panelLayer = std::nullopt,
        .linearLight = std::nullopt,
        .dataDirectory = dataDirectory,
    };
}

}  // namespace

GLFWwindow* openProgramWindow(const ProgramStart& start) {
    GLFWwindow* window = openWindow(start.window);
    if (window != nullptr && start.vsync) {
        glfwSwapInterval(1);
    }
    return window;
}

RunResources startRun(GLFWwindow* window, const ProgramStart& start) {
    prepareContext();
    // The run data is read from the first place that has the shader pair,
    // the folder asked for first.
    const RunDataSearch runData = findRunDataFromHere(start.dataDir);
    if (!runData.found) {
        std::cerr << runDataNotFoundLine(runData) << std::endl;
    }
    RunResources run = createRunResources(runData.directory);
    installInputCallbacks(window, app);
    return run;
}

std::optional<StartedProgram> startProgram(const ProgramStart& start) {
    GLFWwindow* window = openProgramWindow(start);
    if (window == nullptr) {
        return std::nullopt;
    }
    return StartedProgram{.window = window, .run = startRun(window, start)};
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
        .model = &app.model,
        .front = std::nullopt,
    };
}

// What the probed pixel shows, before the frame is drawn; in compare mode,
// in the type and shading of the half it lies in.
ProbeResult probeBeforeTheFrame(RunResources& run, ProbedPixel pixel) {
    FrameView view = viewOfApp(heldObjectClock);
    view.settings = settingsAtPixel(app, pixel);
    return probePixel(run, view, pixel, app.framebufferWidth, app.framebufferHeight);
}

// The probe's reading of the frame as drawn, its line, and from then on its marks.
void finishProbe(ProbeResult probe) {
    probe.onScreen = readProbedPixel(probe.pixel, app.framebufferHeight);
    std::cout << probeLine(probe) << std::endl;
    app.probe = probe;
}

// The marks over the picture: the probe's, while it found an object, and in
// compare mode each half's label. Whether any is drawn.
bool drawMarks(RunResources& run, const FrameView& view) {
    const bool probeMarked = app.probe && app.probe->hit.target == ProbeTarget::Object;
    if (!probeMarked && !app.panel.compare) {
        return false;
    }
    if (!run.probeMarks) {
        run.probeMarks = createProbeMarksGpu();
    }
    MarkTriangles& marks = run.probeMarks->staged;
    if (probeMarked) {
        addProbeMarks(marks, *app.probe, view.camera, view.aspect, app.framebufferWidth, app.framebufferHeight);
    }
    if (app.panel.compare) {
        const SceneSettings& left = app.interaction.scene;
        addCompareLabels(
            marks, app.framebufferWidth, app.framebufferHeight,
            {.renderingType = left.lighting.renderingType, .shading = left.shading, .colorSpace = left.colorSpace},
            {.renderingType = app.panel.compareType,
             .shading = app.panel.compareShading,
             .colorSpace = app.panel.compareColorSpace});
    }
    stopFramebufferEncoding(run);
    drawProbeMarks(*run.probeMarks, app.framebufferWidth, app.framebufferHeight);
    return true;
}

// The kept panel over the frame as drawn so far.
void putPanelPictureOver(const FrontPicture& picture) {
    if (app.multisampled) {
        drawFrontPicture(picture);
    } else {
        copyFrontPicture(picture);
    }
}

}  // namespace

void drawFrame(GLFWwindow* window, RunResources& run) {
    advanceFrameClock(app.frameClock, static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(window, app.frameClock.deltaTime);
    const std::optional<ProbedPixel> clickedOrAsked = app.interaction.probeAsked;
    app.interaction.probeAsked.reset();
    // The probe reads the frame at one pose, so that frame holds one reading.
    // The panel first, so that a change made in it shows in this frame.
    const std::optional<FrontPicture> panelPicture = buildPanel(window, app, run.panelLayer);
    const std::optional<ProbedPixel> probeAsked = pixelToProbe(app, clickedOrAsked);
    const bool holdTheClock = app.panel.compare || probeAsked;
    if (holdTheClock) {
        app.heldObjectTime = objectClock();
    }
    FrameView view = viewOfApp(holdTheClock ? heldObjectClock : objectClock);
    // The kept panel is copied over the finished frame, which costs next to
    // nothing, save in a multisampled window, which takes no copy: there it
    // is drawn before the scene, which is then not shaded under it. A probed
    // pixel is read from the scene as drawn, so that frame draws it after.
    if (!probeAsked && app.multisampled) {
        view.front = panelPicture;
    }
    std::optional<ProbeResult> probe;
    if (probeAsked) {
        probe = probeBeforeTheFrame(run, *probeAsked);
    }
    if (app.panel.compare) {
        const CompareHalf right{.renderingType = app.panel.compareType,
                                .shading = app.panel.compareShading,
                                .colorSpace = app.panel.compareColorSpace};
        renderComparedFrame(run, view, right, app.framebufferWidth, app.framebufferHeight);
    } else {
        renderFrame(run, view);
    }
    if (probe) {
        finishProbe(*probe);
    }
    // After the probe's reading, which is of the lit scene alone.
    const bool guidesDrawn = view.settings.lightGuidesShown && drawLightGuides(run, view);
    const bool marksDrawn = drawMarks(run, view);
    // The panel shows as stored over a frame in linear light too.
    if (app.panel.open) {
        stopFramebufferEncoding(run);
    }
    // The kept panel stays in front of everything: over the guides and the
    // marks too, drawn again over them where it was drawn before the scene.
    if (panelPicture && (!view.front || guidesDrawn || marksDrawn)) {
        putPanelPictureOver(*panelPicture);
    }
    drawPanel(window, app);
}

void runFrame(GLFWwindow* window, RunResources& run) {
    drawFrame(window, run);
    if (app.interaction.screenshotAsked) {
        app.interaction.screenshotAsked = false;
        // Read as stored: a multisampled frame's resolve would decode it.
        stopFramebufferEncoding(run);
        saveNumberedFramePicture(window, app.multisampled, std::cout, std::cerr);
    }
    glfwSwapBuffers(window);
    app.framesSinceEvent = std::min(app.framesSinceEvent + 1, framesToSettle);
    glfwPollEvents();
}

int runLoop(GLFWwindow* window, RunResources& run, const RunLength& length) {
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
    stopFramebufferEncoding(run);
    const std::string error = saveFramePicture(window, app.multisampled, length.screenshotPath);
    if (!error.empty()) {
        std::cerr << "Screenshot failed: " << error << std::endl;
        return 1;
    }
    return 0;
}

void shutDown(RunResources& run) {
    destroyPanelGui(app, run.panelLayer);
    deleteRunMeshes(run);
    if (run.probeMarks) {
        deleteProbeMarksGpu(*run.probeMarks);
        run.probeMarks.reset();
    }
    if (run.lightGuides) {
        deleteLightGuidesGpu(*run.lightGuides);
        run.lightGuides.reset();
    }
    glfwTerminate();
}
