//  main.cpp
//  Candlework Basic Lighting on the desktop: the command line, then
//  start-up, the frame loop and shutdown, phase by phase.
#include <iostream>
#include <optional>
#include <string>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/frame_pictures.h"
#include "app/fullscreen.h"
#include "app/input_callbacks.h"
#include "app/options.h"
#include "app/program.h"
#include "app/run_data.h"
#include "app/run_setup.h"
#include "app/window.h"

namespace {

// A run that ends by itself: `frames` frames (fewer if the window is closed
// first), the last one saved to screenshotPath when one is given. Returns
// the exit code: 1 when the picture could not be saved.
int runFrames(GLFWwindow* window, const RunResources& run, int frames, const std::string& screenshotPath) {
    for (int frame = 1; frame < frames && !glfwWindowShouldClose(window); ++frame) {
        runFrame(window, run);
    }
    if (screenshotPath.empty()) {
        runFrame(window, run);
        return 0;
    }
    drawFrame(window, run);
    const std::string error = saveFramePicture(window, screenshotPath);
    if (!error.empty()) {
        std::cerr << "Screenshot failed: " << error << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --- Command line: answered here, or start values for the run ------------
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (const std::optional<int> exitCode = answerCommandLine(commandLine, std::cout, std::cerr)) {
        return *exitCode;
    }
    const StartOptions& options = commandLine.options;
    applyStartOptions(options, app.interaction);
    applyPanelOptions(options, app.panel);
    app.spinClock = spinClockFor(options);

    // --- Initialization: window, context and loader ---------------------------
    GLFWwindow* window = openWindow(windowForOptions(options));
    if (window == nullptr) {
        return -1;
    }
    if (options.vsync) {
        glfwSwapInterval(1);
    }
    prepareContext();

    // --- Initialization: GPU resources and input ------------------------------
    // The run data is read from the first place that has the shader pair,
    // --data's folder first when it is given.
    const RunDataSearch runData = findRunDataFromHere(options.dataDir);
    if (!runData.found) {
        std::cerr << runDataNotFoundLine(runData) << std::endl;
    }
    const RunResources run = createRunResources(runData.directory);
    installInputCallbacks(window);
    if (options.fullscreen) {
        toggleFullscreen(window);
    }

    // --- Frame loop ------------------------------------------------------------
    int exitCode = 0;
    if (const std::optional<int> frames = framesToDraw(options)) {
        exitCode = runFrames(window, run, *frames, options.screenshotPath);
    } else {
        while (!glfwWindowShouldClose(window)) {
            if (app.interaction.windowIconified) {
                // Nothing is seen while minimised: no frames, no processor time
                // until an event comes. The spin follows the clock, so the first
                // frame after a restore shows the objects where they would be.
                glfwWaitEvents();
                continue;
            }
            runFrame(window, run);
        }
    }

    // --- Shutdown --------------------------------------------------------------
    shutDown(run);
    return exitCode;
}
