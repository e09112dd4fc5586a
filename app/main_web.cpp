//  main_web.cpp
//  Candlework Basic Lighting in the browser: the desktop program's phases,
//  with the browser's main loop calling the frame, the wheel read in
//  notches, the canvas following the page's size, and the values each frame
//  is drawn with shown on the page.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/app_state.h"
#include "app/input_callbacks.h"
#include "app/program.h"
#include "app/wheel_notches.h"
#include "app/window.h"

namespace {

struct WebRun {
    GLFWwindow* window;
    RunResources resources;
};

// Hands the page (page.js) what the frame was drawn with.
EM_JS(void, showSettings,
      (int renderingType, float ambient, float diffuse, float specular, float shinyness, int cubes, int outlines,
       float fieldOfView),
      {
          if (Module.showSettings) {
              Module.showSettings({
                  renderingType : renderingType,
                  ambientIntensity : ambient,
                  diffuseIntensity : diffuse,
                  specularIntensity : specular,
                  specularShinyness : shinyness,
                  cubeMeshSelected : cubes,
                  wireframeKeyHeld : outlines,
                  fieldOfView : fieldOfView
              });
          }
      });

void runWebFrame(void* arg) {
    const WebRun& web = *static_cast<const WebRun*>(arg);
    runFrame(web.window, web.resources);
    const SceneSettings& scene = app.interaction.scene;
    showSettings(scene.lighting.renderingType, scene.lighting.ambientIntensity, scene.lighting.diffuseIntensity,
                 scene.lighting.specularIntensity, scene.lighting.specularShinyness, scene.cubeMeshSelected,
                 scene.wireframeKeyHeld, app.camera.zoom);
}

// The browser reports the wheel in pixels, lines or pages, and emscripten's
// GLFW passes those on unscaled; onScroll wants notches.
EM_BOOL onWheel(int /*eventType*/, const EmscriptenWheelEvent* event, void* window) {
    onScroll(static_cast<GLFWwindow*>(window), 0.0, wheelNotches(event->deltaY, static_cast<int>(event->deltaMode)));
    return EM_TRUE;  // the page neither scrolls nor zooms under the canvas
}

// The page's style sizes the canvas; its drawing buffer follows, and the
// program hears of the new size as of a desktop window's framebuffer.
// (glfwSetWindowSize is not used: at the screen's size it asks for full screen.)
void fitCanvasToPage(GLFWwindow* window) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const int width = static_cast<int>(cssWidth + 0.5);
    const int height = static_cast<int>(cssHeight + 0.5);
    int currentWidth = 0;
    int currentHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &currentWidth, &currentHeight);
    if (width >= 1 && height >= 1 && (width != currentWidth || height != currentHeight)) {
        emscripten_set_canvas_element_size("#canvas", width, height);
        onFramebufferSize(window, width, height);
    }
}

EM_BOOL onPageResize(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* window) {
    fitCanvasToPage(static_cast<GLFWwindow*>(window));
    return EM_FALSE;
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
    static WebRun web{window, createRunResources()};
    // With the cursor disabled, emscripten's GLFW asks for pointer lock on
    // every click on the canvas; the browser's Escape gives the pointer back.
    installInputCallbacks(window);
    glfwSetScrollCallback(window, nullptr);
    emscripten_set_wheel_callback("#canvas", window, EM_FALSE, onWheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, onPageResize);
    fitCanvasToPage(window);

    // --- Frame loop ------------------------------------------------------------
    // The browser runs the frame once per display refresh until the page
    // closes, which takes every GPU object with it: there is no shutdown.
    emscripten_set_main_loop_arg(runWebFrame, &web, 0, EM_TRUE);
    return 0;
}
