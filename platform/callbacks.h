//  callbacks.h
//  Input from the window library and the browser: thin callbacks that
//  translate each event into the program's own keys and buttons and hand it
//  to its decision in decisions/input.h and decisions/panel.h, with the
//  AppState the window was given. One body per platform installs them:
//  callbacks_glfw.cpp on the desktop, callbacks_web.cpp in the browser; the
//  events both platforms report the same way are in callbacks.cpp.
#pragma once

#include "decisions/app_state.h"
#include "decisions/keys.h"

struct GLFWwindow;

// Gives the window the state its callbacks change, captures the cursor and
// registers the callbacks. On the desktop: the key, cursor-position, scroll
// and framebuffer-size callbacks, in that order; then the framebuffer's size
// as it is now; then the mouse-button, focus, iconify, cursor-enter and
// file-drop and refresh callbacks.
void installInputCallbacks(GLFWwindow* window, AppState& state);

// Moves the camera for every arrow key that is down, by the frame's time;
// once a frame.
void applyHeldMovementKeys(GLFWwindow* window, float deltaTime);
// Whether an arrow key is down, so that the camera moves in every frame.
bool movementKeyHeld(GLFWwindow* window);

// Holds or frees the cursor as the interaction state asks, after a key or a
// click: each platform's own way (see its body).
void applyCursorCapture(GLFWwindow* window, AppState& state);

// --- Shared by the two bodies (callbacks.cpp) --------------------------------

// The state the window was given.
AppState& stateOf(GLFWwindow* window);
// The same, for an event: it also notes that an event came, so that a
// paused frame loop that waits for events draws again (framesSinceEvent).
AppState& stateForEvent(GLFWwindow* window);

// A key event in the program's own terms: the decisions, then what they ask
// of the window (to close, to go fullscreen, to capture or free the cursor).
void applyKey(GLFWwindow* window, Key key, KeyAction action);
// The wheel: the open panel's when it has the cursor, else zoom or lighting.
void applyScroll(GLFWwindow* window, double xoffset, double yoffset);
// The picture follows the framebuffer's size.
void applyFramebufferSize(GLFWwindow* window, int width, int height);

void onCursorPos(GLFWwindow* window, double xpos, double ypos);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onWindowFocus(GLFWwindow* window, int focused);
void onWindowIconify(GLFWwindow* window, int iconified);
void onCursorEnter(GLFWwindow* window, int entered);
// The window's picture was lost (uncovered, say) and must be drawn again.
void onWindowRefresh(GLFWwindow* window);

// The one event only the control panel needs, typed text: registered when
// the panel first opens, and handed on only while it is open. (The key,
// mouse-button, scroll and cursor-enter callbacks hand their events on to an
// open panel as well.)
void installPanelCallbacks(GLFWwindow* window);
