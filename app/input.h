//  input.h
//  What keys, cursor motion and the scroll wheel do: the interaction state,
//  the decisions taken on each event (plain code, testable without a
//  window), and the thin GLFW callbacks that forward to them.
#pragma once

#include <iosfwd>

#include "scene/camera.h"

struct GLFWwindow;

// The lighting values sent to the shaders each frame, under the same names.
struct LightingParams {
    int renderingType;        // 1 to 7
    float ambientIntensity;   // 0.1 to 1
    float diffuseIntensity;   // 0.1 to 1
    float specularIntensity;  // 0.1 to 1
    float specularShinyness;  // 2 raised to specularShiny_log once Shift+Ctrl scrolling has begun
};

struct InteractionState {
    // Each flag follows the key events of both keys of its pair.
    bool shiftHeld;
    bool ctrlHeld;
    bool altHeld;
    bool wireframeKeyHeld;
    int cubeMeshSelected;  // 0 quads, 1 cubes
    LightingParams lighting;
    int specularShiny_log;  // 1 to 8
    // The previous cursor position, replaced by the first cursor event.
    float lastX;
    float lastY;
    bool firstMouse;
};

// The start values, with specularShiny_log derived from specularShinyness.
InteractionState makeStartInteractionState();

// The one interaction state of the process, ready before main runs.
extern InteractionState interaction;

// --- Decisions ---------------------------------------------------------------

// Applies a key event; returns true when it asks the window to close.
bool handleKey(InteractionState& state, int key, int action);
// Turns the camera by the cursor's travel since the previous event.
void handleCursorPos(InteractionState& state, Camera& cam, double xpos, double ypos);
// Zooms, or with modifiers held tunes the lighting and writes one line per change.
void handleScroll(InteractionState& state, Camera& cam, double yoffset, std::ostream& out);
// The limits every change keeps to, made by key, scroll wheel or panel: an
// intensity within [0.1, 1]; the shininess exponent truncated toward zero
// within [1, 8]; a rendering type within 1 to 7.
float limitIntensity(float value);
int limitShinyLog(double shinyLog);
int limitRenderingType(int renderingType);
// Moves the camera for each held arrow key, in the order up, down, left, right.
void moveForHeldKeys(Camera& cam, bool upHeld, bool downHeld, bool leftHeld, bool rightHeld, float deltaTime);
// The projection's aspect ratio for a framebuffer: width / height, except
// that every 4:3 size keeps exactly the 800x600 window's 1.333333. A zero
// size (a minimised window) keeps the current aspect.
float aspectForFramebuffer(int width, int height, float current);

// The aspect ratio the frame renderer projects with; follows the framebuffer.
extern float projectionAspect;

// --- GLFW adapters -----------------------------------------------------------

// Captures the cursor and registers the key, cursor-position, scroll and
// framebuffer-size callbacks, in that order.
void installInputCallbacks(GLFWwindow* window);
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onCursorPos(GLFWwindow* window, double xpos, double ypos);
void onScroll(GLFWwindow* window, double xoffset, double yoffset);
void onFramebufferSize(GLFWwindow* window, int width, int height);
void applyHeldMovementKeys(GLFWwindow* window, float deltaTime);
