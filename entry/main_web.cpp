//  main_web.cpp
//  Candlework Basic Lighting in the browser: the desktop program's phases,
//  with the browser's main loop calling the frame. The page's side of input
//  and of the panel is in platform/callbacks_web.cpp and platform/panel_web.cpp.
#include <emscripten/emscripten.h>

#include "entry/program.h"

namespace {

// The browser's main loop calls a plain function with one pointer.
void runFrameOf(void* started) {
    StartedProgram& program = *static_cast<StartedProgram*>(started);
    runFrame(program.window, program.run);
}

}  // namespace

int main() {
    // --- Initialization: window, context, GPU resources and input --------------
    // main returns into the browser below, so the run outlives it. The run
    // data is packed at the top of the page's file system, where it starts.
    static std::optional<StartedProgram> started =
        startProgram({.window = programWindow, .vsync = false, .dataDir = ""});
    if (!started) {
        return -1;
    }

    // --- Frame loop ------------------------------------------------------------
    // The browser runs the frame once per display refresh until the page
    // closes, which takes every GPU object with it: there is no shutdown.
    emscripten_set_main_loop_arg(runFrameOf, &*started, 0, EM_TRUE);
    return 0;
}
