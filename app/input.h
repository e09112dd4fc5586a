//  input.h
//  What keys, cursor motion and the scroll wheel do: the interaction state
//  and the decision taken on each event. Plain code, testable without a
//  window; the GLFW callbacks in input_callbacks.h forward to it.
#pragma once

#include <iosfwd>

#include "scene/camera.h"
#include "scene/scene.h"

struct InteractionState {
    // Each flag follows the key events of both keys of its pair.
    bool shiftHeld;
    bool ctrlHeld;
    bool altHeld;
    SceneSettings scene;    // outline mode, mesh and lighting, as the frame draws them
    int specularShiny_log;  // 1 to 8
    // The previous cursor position, replaced by the first cursor event.
    float lastX;
    float lastY;
    bool firstMouse;
    // Asked for by F11 and F12 and carried out by the window's side, which
    // clears them: F11 in the key callback, F12 after the next frame is drawn.
    bool fullscreenToggleAsked;
    bool screenshotAsked;
};

// The shininess exponent of a shininess: its base-2 logarithm, rounded.
int shinyLogOf(float specularShinyness);

// The start values, with specularShiny_log derived from specularShinyness.
InteractionState makeStartInteractionState();

// Applies a key event; returns true when it asks the window to close.
bool handleKey(InteractionState& state, int key, int action);
// Turns the camera by the cursor's travel since the previous event.
void handleCursorPos(InteractionState& state, Camera& cam, double xpos, double ypos);
// Zooms, or with modifiers held tunes the lighting and writes one line per change.
void handleScroll(InteractionState& state, Camera& cam, double yoffset, std::ostream& out);
// Moves the camera for each held arrow key, in the order up, down, left, right.
void moveForHeldKeys(Camera& cam, bool upHeld, bool downHeld, bool leftHeld, bool rightHeld, float deltaTime);
