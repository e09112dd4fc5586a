//  input_callbacks.cpp
//  The GLFW side of input: callbacks that forward each event to its decision,
//  and the per-frame poll of the arrow keys.
#include "app/input_callbacks.h"

#include <iostream>

#include <GLFW/glfw3.h>

#include "app/app_state.h"
#include "app/fullscreen.h"
#include "app/panel.h"
#include "app/panel_gui.h"
#include "scene/frame_renderer.h"

void installInputCallbacks(GLFWwindow* window) {
    // Hidden and held by the window, so mouse look never stops at a screen edge.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    glfwSetKeyCallback(window, onKey);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetScrollCallback(window, onScroll);
    // The picture follows the window's size: take the size it has now, then
    // every change.
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    onFramebufferSize(window, width, height);
    // Window events that move the cursor without the user, and the click
    // that captures a released cursor.
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetWindowFocusCallback(window, onWindowFocus);
    glfwSetWindowIconifyCallback(window, onWindowIconify);
    glfwSetCursorEnterCallback(window, onCursorEnter);
}

namespace {

// A closed panel gets no events at all; nor does one whose library has not
// been set up yet (H was pressed and its first frame has not come).
bool panelTakesEvents() {
    return app.panel.open && app.panel.guiCreated;
}

// Gives the window the cursor mode the interaction state asks for.
void applyCursorCapture(GLFWwindow* window) {
    const int mode = app.interaction.cursorCaptured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL;
    if (glfwGetInputMode(window, GLFW_CURSOR) != mode) {
        glfwSetInputMode(window, GLFW_CURSOR, mode);
    }
}

}  // namespace

void onKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (panelTakesEvents()) {
        forwardKeyToPanel(window, key, scancode, action, mods);
    }
    if (handleKey(app.interaction, key, action)) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    handlePanelKey(app.panel, app.pauseClock, key, action, app.spinClock());
    if (app.interaction.fullscreenToggleAsked) {
        app.interaction.fullscreenToggleAsked = false;
        toggleFullscreen(window);
    }
    applyCursorCapture(window);
}

void onMouseButton(GLFWwindow* window, int button, int action, int mods) {
    if (panelTakesEvents() && forwardMouseButtonToPanel(window, app.panel, button, action, mods)) {
        return;  // a click on the panel works the panel and leaves the cursor free
    }
    handleMouseButton(app.interaction, button, action);
    applyCursorCapture(window);
}

void onWindowFocus(GLFWwindow* /*window*/, int focused) {
    handleWindowFocus(app.interaction, focused == GLFW_TRUE);
}

void onCursorEnter(GLFWwindow* window, int entered) {
    if (panelTakesEvents()) {
        forwardCursorEnterToPanel(window, entered);
    }
    handleCursorEnter(app.interaction, entered == GLFW_TRUE);
}

void onWindowIconify(GLFWwindow* /*window*/, int iconified) {
    handleWindowIconify(app.interaction, iconified == GLFW_TRUE);
}

void onCursorPos(GLFWwindow* /*window*/, double xpos, double ypos) {
    handleCursorPos(app.interaction, app.camera, xpos, ypos);
}

void onScroll(GLFWwindow* window, double xoffset, double yoffset) {
    if (panelTakesEvents() && forwardScrollToPanel(window, app.panel, xoffset, yoffset)) {
        return;  // the panel had the cursor
    }
    handleScroll(app.interaction, app.camera, yoffset, std::cout);
}

void onFramebufferSize(GLFWwindow* /*window*/, int width, int height) {
    forgetCursorPlace(app.interaction);
    if (width <= 0 || height <= 0) {
        return;  // minimised: keep the last picture's settings
    }
    fitViewport(width, height);
    app.framebufferWidth = width;
    app.framebufferHeight = height;
    app.projectionAspect = aspectForFramebuffer(width, height, app.projectionAspect);
}

void applyHeldMovementKeys(GLFWwindow* window, float deltaTime) {
    moveForHeldKeys(app.camera, glfwGetKey(window, GLFW_KEY_UP) == GLFW_PRESS,
                    glfwGetKey(window, GLFW_KEY_DOWN) == GLFW_PRESS, glfwGetKey(window, GLFW_KEY_LEFT) == GLFW_PRESS,
                    glfwGetKey(window, GLFW_KEY_RIGHT) == GLFW_PRESS, deltaTime);
}

void installPanelCallbacks(GLFWwindow* window) {
    glfwSetCharCallback(window, onChar);
}

void onChar(GLFWwindow* window, unsigned int codepoint) {
    if (panelTakesEvents()) {
        forwardCharToPanel(window, codepoint);
    }
}
