//  main.cpp
//  Candlework Basic Lighting on the desktop: start-up, the frame loop and
//  shutdown, phase by phase.
#include <iostream>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/input_callbacks.h"
#include "app/program.h"
#include "app/run_data.h"
#include "app/window.h"

int main() {
    // --- Initialization: window, context and loader ---------------------------
    GLFWwindow* window = openWindow(programWindow);
    if (window == nullptr) {
        return -1;
    }
    prepareContext();

    // --- Initialization: GPU resources and input ------------------------------
    // The run data is read from the first place that has the shader pair.
    const RunDataSearch runData = findRunDataFromHere("");
    if (!runData.found) {
        std::cerr << runDataNotFoundLine(runData) << std::endl;
    }
    const RunResources run = createRunResources(runData.directory);
    installInputCallbacks(window);

    // --- Frame loop ------------------------------------------------------------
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

    // --- Shutdown --------------------------------------------------------------
    shutDown(run);
    return 0;
}
