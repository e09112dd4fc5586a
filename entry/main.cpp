//  main.cpp
//  Candlework Basic Lighting on the desktop: the command line, then
//  start-up, the frame loop and shutdown, phase by phase.
#include <iostream>
#include <optional>

#include <GLFW/glfw3.h>

#include "decisions/options.h"
#include "decisions/run_setup.h"
#include "entry/process_state.h"
#include "entry/program.h"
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

    // --- Initialization: window, context, GPU resources and input --------------
    std::optional<StartedProgram> started =
        startProgram({.window = windowForOptions(options), .vsync = options.vsync, .dataDir = options.dataDir});
    if (!started) {
        return -1;
    }
    GLFWwindow* window = started->window;
    RunResources& run = started->run;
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
