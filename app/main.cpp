//  main.cpp
//  Candlework Basic Lighting on the desktop: start-up, the frame loop and
//  shutdown, phase by phase.
#include <GLFW/glfw3.h>

#include "app/input_callbacks.h"
#include "app/program.h"
#include "app/window.h"

int main() {
    // --- Initialization: window, context and loader ---------------------------
    GLFWwindow* window = openWindow(programWindow);
    if (window == nullptr) {
        return -1;
    }
    prepareContext();

    // --- Initialization: GPU resources and input ------------------------------
    const RunResources run = createRunResources();
    installInputCallbacks(window);

    // --- Frame loop ------------------------------------------------------------
    while (!glfwWindowShouldClose(window)) {
        runFrame(window, run);
    }

    // --- Shutdown --------------------------------------------------------------
    shutDown(run);
    return 0;
}
