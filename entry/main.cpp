//  main.cpp
//  Candlework Basic Lighting on the desktop: the command line, then
//  start-up, the frame loop and shutdown, phase by phase.
#include <iostream>
#include <optional>

#include <GLFW/glfw3.h>

#include "decisions/options.h"
#include "decisions/run_data.h"
#include "decisions/run_setup.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "platform/callbacks.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    // --- Command line: answered here, or start values for the run ------------
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (const std::optional<int> exitCode = answerCommandLine(commandLine, std::cout, std::cerr)) {
        return *exitCode;
    }
    const StartOptions& options = commandLine.options;
    // A model that cannot be read ends the run before any window opens.
    if (!options.modelPath.empty() && !loadModel(options.modelPath, app.model, std::cout, std::cerr)) {
        return 1;
    }
    applyStartOptions(options, app.interaction);
    app.startInteraction = app.interaction;
    applyPanelOptions(options, app.interaction.scene.lighting.renderingType, app.panel);
    app.spinClock = spinClockFor(options, glfwGetTime);
    app.multisampled = options.samples.value_or(0) > 0;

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
    RunResources run = createRunResources(runData.directory);
    installInputCallbacks(window, app);
    if (options.fullscreen) {
        toggleFullscreen(window);
    }

    // --- Frame loop ------------------------------------------------------------
    const int exitCode =
        runLoop(window, run, {.frames = framesToDraw(options), .screenshotPath = options.screenshotPath});

    // --- Shutdown --------------------------------------------------------------
    shutDown(run);
    return exitCode;
}
