//  main_web.cpp
//  Candlework Basic Lighting in the browser: the desktop program's phases,
//  with the browser's main loop calling the frame, the wheel read in
//  notches, the canvas following the page's size, and the values each frame
//  is drawn with shown on the page, and the page's controls acting as the
//  desktop's panel does.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>

#include "app/app_state.h"
#include "app/input_callbacks.h"
#include "app/lighting_limits.h"
#include "app/panel.h"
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
      (int renderingType, float ambient, float diffuse, float specular, float shinyness, int shinyLog, int cubes,
       int outlines, float fieldOfView, float lightX, float lightY, float lightZ, int lightColor, int paused,
       int compare, int compareType),
      {
          if (Module.showSettings) {
              Module.showSettings({
                  renderingType : renderingType,
                  ambientIntensity : ambient,
                  diffuseIntensity : diffuse,
                  specularIntensity : specular,
                  specularShinyness : shinyness,
                  specularShiny_log : shinyLog,
                  cubeMeshSelected : cubes,
                  wireframeKeyHeld : outlines,
                  fieldOfView : fieldOfView,
                  lightPositionX : lightX,
                  lightPositionY : lightY,
                  lightPositionZ : lightZ,
                  lightColor : lightColor,
                  paused : paused,
                  compare : compare,
                  compareType : compareType
              });
          }
      });

// Hands the page each rendering type's name and formula, for its type lists.
EM_JS(void, describeRenderingType, (int renderingType, const char* name, const char* formula), {
    if (Module.describeRenderingType) {
        Module.describeRenderingType(renderingType, UTF8ToString(name), UTF8ToString(formula));
    }
});

// A colour as the page's colour input holds it: 0xRRGGBB.
int colorAsRgb(Vec3 color) {
    const auto channel = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return (channel(color.x) << 16) | (channel(color.y) << 8) | channel(color.z);
}

void runWebFrame(void* arg) {
    const WebRun& web = *static_cast<const WebRun*>(arg);
    runFrame(web.window, web.resources);
    const SceneSettings& scene = app.interaction.scene;
    const Vec3 light = scene.light.position;
    showSettings(scene.lighting.renderingType, scene.lighting.ambientIntensity, scene.lighting.diffuseIntensity,
                 scene.lighting.specularIntensity, scene.lighting.specularShinyness, app.interaction.specularShiny_log,
                 scene.cubeMeshSelected, scene.wireframeKeyHeld, app.camera.zoom, light.x, light.y, light.z,
                 colorAsRgb(scene.light.color), app.pauseClock.paused, app.panel.compare, app.panel.compareType);
}

// The browser reports the wheel in pixels, lines or pages, and emscripten's
// GLFW passes those on unscaled; onScroll wants notches.
EM_BOOL onWheel(int /*eventType*/, const EmscriptenWheelEvent* event, void* window) {
    const double deltaY = wheelVerticalDelta(event->deltaX, event->deltaY, event->mouse.shiftKey != 0);
    onScroll(static_cast<GLFWwindow*>(window), 0.0, wheelNotches(deltaY, static_cast<int>(event->deltaMode)));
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

// --- The page's controls ------------------------------------------------------
// page.js calls each of these when a control changes; they act on the
// program's state as the desktop's panel does, and print its lines.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pageChooseRenderingType(int renderingType) {
    panelChooseRenderingType(app.interaction, renderingType, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageChooseMesh(int cubeMeshSelected) {
    panelChooseMesh(app.interaction, cubeMeshSelected, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetAmbientIntensity(float value) {
    panelSetAmbientIntensity(app.interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetDiffuseIntensity(float value) {
    panelSetDiffuseIntensity(app.interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetSpecularIntensity(float value) {
    panelSetSpecularIntensity(app.interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetShinyLog(int shinyLog) {
    panelSetShinyLog(app.interaction, shinyLog, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetLightPosition(float x, float y, float z) {
    panelSetLightPosition(app.interaction, {x, y, z}, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetLightColor(float red, float green, float blue) {
    panelSetLightColor(app.interaction, {red, green, blue}, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetPaused(int paused) {
    panelSetPaused(app.pauseClock, paused != 0, app.spinClock(), std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetCompare(int compare) {
    panelSetCompare(app.panel, compare != 0, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageChooseCompareType(int renderingType) {
    panelChooseCompareType(app.panel, renderingType, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageReset() {
    panelReset(app.interaction, app.camera, std::cout);
}

}  // extern "C"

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
    for (int type = 1; type <= renderingTypeCount; ++type) {
        const RenderingTypeNote& note = noteForRenderingType(type);
        describeRenderingType(type, note.name, note.formula);
    }

    // --- Frame loop ------------------------------------------------------------
    // The browser runs the frame once per display refresh until the page
    // closes, which takes every GPU object with it: there is no shutdown.
    emscripten_set_main_loop_arg(runWebFrame, &web, 0, EM_TRUE);
    return 0;
}
