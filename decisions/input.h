//  input.h
//  What keys, cursor motion and the scroll wheel do: the interaction state
//  and the decision taken on each event. Plain code, testable without a
//  window; the window's and the browser's callbacks (platform/callbacks.h)
//  translate their events into the program's own keys and forward them here.
#pragma once

#include <iosfwd>
#include <string>

#include "decisions/keys.h"
#include "decisions/probe_inputs.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "scene/surface_mesh.h"

struct InteractionState {
    // Each flag follows the key events of both keys of its pair.
    bool shiftHeld;
    bool ctrlHeld;
    bool altHeld;
    SceneSettings scene;    // outline mode, mesh and lighting, as the frame draws them
    int specularShiny_log;  // 1 to 8
    // The previous cursor position, replaced by the first cursor event and
    // by the first one after any window event that can move the cursor
    // without the user (see forgetCursorPlace).
    float lastX;
    float lastY;
    bool firstMouse;
    // Asked for by F11 and F12 and carried out by the window's side, which
    // clears them: F11 in the key callback, F12 after the next frame is drawn.
    bool fullscreenToggleAsked;
    bool screenshotAsked;
    // Held by the window for mouse look; Tab lets it go, Tab or a double
    // click in the window takes it again.
    bool cursorCaptured;
    // A click with the cursor free, or --probe, asks for a probe at a pixel;
    // the next frame carries it out and clears it.
    std::optional<ProbedPixel> probeAsked;
    ClickMemory clicks;
    // Minimised: the loop draws nothing and waits for events.
    bool windowIconified;
};

// The shininess exponent of a shininess: its base-2 logarithm, rounded.
int shinyLogOf(float specularShinyness);
// Sets the shininess exponent, within its limits, and the shininess with it.
void setShinyLog(InteractionState& state, int shinyLog);

// The start values, with specularShiny_log derived from specularShinyness.
InteractionState makeStartInteractionState();

// Applies a key event as the table of controls binds the key; returns true
// when it asks the window to close. Tab releases or captures the cursor
// (cursorCaptured); the caller applies it.
bool handleKey(InteractionState& state, Key key, KeyAction action);
// A press of the left button at a window pixel, at a time in seconds: with
// the cursor free it asks for a probe there, and the second press of a
// double click captures the cursor again.
void handleMouseButton(InteractionState& state, MouseButton button, KeyAction action, ProbedPixel at, double now);
// Turns the camera by the cursor's travel since the previous event, while
// the cursor is captured; a released cursor turns nothing.
void handleCursorPos(InteractionState& state, Camera& cam, double xpos, double ypos);
// After the window gains the focus, changes its framebuffer size, comes back
// from being minimised, captures the cursor again, or sees the cursor enter
// (as it does when a held cursor is let go on losing the focus), the window
// library reports the cursor where it was re-centred, warped or left: a
// place, not a movement. The next cursor event only records it.
void forgetCursorPlace(InteractionState& state);
void handleWindowFocus(InteractionState& state, bool focused);
void handleWindowIconify(InteractionState& state, bool iconified);
void handleCursorEnter(InteractionState& state, bool entered);
// Zooms, or with modifiers held tunes the lighting and writes one line per change.
void handleScroll(InteractionState& state, Camera& cam, double yoffset, std::ostream& out);
// The limits every change keeps to, made by key, scroll wheel or panel: an
// intensity within [0.1, 1]; the shininess exponent truncated toward zero
// within [1, 8]; a rendering type within 1 to 7.
float limitIntensity(float value);
int limitShinyLog(double shinyLog);
int limitRenderingType(int renderingType);
// Reads the model in the OBJ file at path into model, with a line on out
// that says so; a refused file gets one line on err that names it and what
// is wrong, and the model stays as it was. Returns whether it was read.
bool loadModel(const std::string& path, LoadedModel& model, std::ostream& out, std::ostream& err);
// A file dropped on the window: read as loadModel reads it, and drawn in
// place of the objects' mesh; refused, everything stays as it was.
void handleDroppedModel(InteractionState& state, LoadedModel& model, const std::string& path, std::ostream& out,
                        std::ostream& err);

// The type R steps to: the next one, and 1 after the last.
int nextRenderingType(int renderingType);
// Which arrow keys are down, as the frame loop polls them.
struct HeldArrows {
    bool up;
    bool down;
    bool left;
    bool right;
};

// Moves the camera for each held arrow key, in the order up, down, left, right.
void moveForHeldKeys(Camera& cam, HeldArrows held, float deltaTime);
