//  main_web.cpp
//  Candlework Basic Lighting in the browser: the desktop program's phases,
//  with the browser's main loop calling the frame. The page's side of input
//  and of the panel is in platform/callbacks_web.cpp and platform/panel_web.cpp.
#include <emscripten/emscripten.h>

#include "entry/process_state.h"
#include "entry/program.h"
#include "platform/callbacks.h"
#include "platform/window.h"

namespace {

struct WebRun {
    GLFWwindow* window;
    RunResources resources;
};

// The browser's main loop calls a plain function with one pointer.
void runFrameOf(void* web) {
    WebRun& run = *static_cast<WebRun*>(web);
    runFrame(run.window, run.resources);
}

}  // namespace

int main() {
    // --- Initialization: window and context -------------------------------------
    GLFWwindow* window = openWindow(programWindow);
    if (window == nullptr) {
        return -1;
    }
    prepareContext();

    // --- Initialization: GPU resources and input ------------------------------
    // main returns into the browser below, so the run outlives it.
    static WebRun web{.window = window, .resources = createRunResources()};
    installInputCallbacks(window, app);

    // --- Frame loop ------------------------------------------------------------
    // The browser runs the frame once per display refresh until the page
    // closes, which takes every GPU object with it: there is no shutdown.
    emscripten_set_main_loop_arg(runFrameOf, &web, 0, EM_TRUE);
    return 0;
}
