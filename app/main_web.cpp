//  main_web.cpp
//  Candlework Basic Lighting in the browser: the desktop program's start-up
//  and frame, with the browser's main loop around the frame, the wheel read
//  in notches, and the canvas following the page's size.
#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/frame_clock.h"
#include "app/input.h"
#include "app/wheel_notches.h"
#include "render/gl.h"
#include "render/mesh.h"
#include "render/shader_program.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/frame_renderer.h"

namespace {

struct WebRun {
    GLFWwindow* window;
    ShaderProgram shaderProgram;
    MeshHandles meshes;
    TextureHandles textures;
    FrameConstants frameConstants;
};

// The page shows the values a frame was drawn with.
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

void runFrame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    advanceFrameClock(static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(run.window, deltaTime);
    renderFrame(run.shaderProgram.programId, run.meshes, run.textures, run.frameConstants, camera, interaction,
                projectionAspect);
    glfwSwapBuffers(run.window);
    glfwPollEvents();
    const LightingParams& lighting = interaction.lighting;
    showSettings(lighting.renderingType, lighting.ambientIntensity, lighting.diffuseIntensity,
                 lighting.specularIntensity, lighting.specularShinyness, interaction.cubeMeshSelected,
                 interaction.wireframeKeyHeld, camera.zoom);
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
    if (!glfwInit()) {
        return -1;
    }
    // emscripten's GLFW gives a WebGL 2 context for these hints.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(800, 600, "Candlework_Basic_Lighting", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    glEnable(GL_DEPTH_TEST);
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);

    static WebRun run{window,
                      ShaderProgram("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs"),
                      {},
                      {},
                      {}};
    run.meshes = createMeshes();
    run.textures = loadTextures();
    bindSamplerUnits(run.shaderProgram);
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
    // With the cursor disabled, emscripten's GLFW asks for pointer lock on
    // every click on the canvas; the browser's Escape gives the pointer back.
    installInputCallbacks(window);
    glfwSetScrollCallback(window, nullptr);
    emscripten_set_wheel_callback("#canvas", window, EM_FALSE, onWheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, onPageResize);
    fitCanvasToPage(window);
    run.frameConstants = prepareFrameConstants();

    // The browser calls the frame once per display refresh; main returns
    // into it here and the program runs until the page is closed.
    emscripten_set_main_loop_arg(runFrame, &run, 0, EM_TRUE);
    return 0;
}
