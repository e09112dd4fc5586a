//  callbacks.cpp
//  The events the desktop's GLFW and the browser's report alike: cursor,
//  buttons, focus, and what a key, the wheel or a new size does once it is
//  in the program's own terms.
#include "platform/callbacks.h"

#include <cmath>
#include <iostream>

#include <GLFW/glfw3.h>

#include "gl/frame_renderer.h"
#include "platform/panel_gui.h"
#include "platform/window.h"

namespace {

// A closed panel gets no events at all; nor does one whose library has not
// been set up yet (H was pressed and its first frame has not come).
bool panelTakesEvents(const AppState& state) {
    return state.panel.open && state.panel.guiCreated;
}

MouseButton buttonFromGlfw(int button) {
    switch (button) {
        case GLFW_MOUSE_BUTTON_LEFT:
            return MouseButton::Left;
        case GLFW_MOUSE_BUTTON_RIGHT:
            return MouseButton::Right;
        case GLFW_MOUSE_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::Other;
    }
}

void onChar(GLFWwindow* window, unsigned int codepoint) {
    if (panelTakesEvents(stateForEvent(window))) {
        forwardCharToPanel(window, codepoint);
    }
}

}  // namespace

AppState& stateOf(GLFWwindow* window) {
    return *static_cast<AppState*>(glfwGetWindowUserPointer(window));
}

AppState& stateForEvent(GLFWwindow* window) {
    AppState& state = stateOf(window);
    state.framesSinceEvent = 0;
    return state;
}

void applyKey(GLFWwindow* window, Key key, KeyAction action) {
    AppState& state = stateForEvent(window);
    if (handleKey(state.interaction, key, action)) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    handlePanelKey(state.panel, state.pauseClock, key, action, state.spinClock());
    if (state.interaction.fullscreenToggleAsked) {
        state.interaction.fullscreenToggleAsked = false;
        toggleFullscreen(window);
    }
    applyCursorCapture(window, state);
}

void applyScroll(GLFWwindow* window, double xoffset, double yoffset) {
    AppState& state = stateForEvent(window);
    if (panelTakesEvents(state) && forwardScrollToPanel(window, state.panel, xoffset, yoffset)) {
        return;  // the panel had the cursor
    }
    handleScroll(state.interaction, state.camera, yoffset, std::cout);
}

void applyFramebufferSize(GLFWwindow* window, int width, int height) {
    AppState& state = stateForEvent(window);
    forgetCursorPlace(state.interaction);
    if (width <= 0 || height <= 0) {
        return;  // minimised: keep the last picture's settings
    }
    fitViewport(width, height);
    state.framebufferWidth = width;
    state.framebufferHeight = height;
    state.projectionAspect = aspectForFramebuffer(width, height, state.projectionAspect);
}

void onMouseButton(GLFWwindow* window, int button, int action, int mods) {
    AppState& state = stateForEvent(window);
    if (panelTakesEvents(state) && forwardMouseButtonToPanel(window, state.panel, button, action, mods)) {
        return;  // a click on the panel works the panel and leaves the cursor free
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    handleMouseButton(state.interaction, buttonFromGlfw(button),
                      action == GLFW_PRESS ? KeyAction::Press : KeyAction::Release,
                      {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))}, glfwGetTime());
    applyCursorCapture(window, state);
}

void onWindowFocus(GLFWwindow* window, int focused) {
    handleWindowFocus(stateForEvent(window).interaction, focused == GLFW_TRUE);
}

void onCursorEnter(GLFWwindow* window, int entered) {
    AppState& state = stateForEvent(window);
    if (panelTakesEvents(state)) {
        forwardCursorEnterToPanel(window, entered);
    }
    handleCursorEnter(state.interaction, entered == GLFW_TRUE);
}

void onWindowIconify(GLFWwindow* window, int iconified) {
    handleWindowIconify(stateForEvent(window).interaction, iconified == GLFW_TRUE);
}

void onWindowRefresh(GLFWwindow* window) {
    stateForEvent(window);
}

void onCursorPos(GLFWwindow* window, double xpos, double ypos) {
    AppState& state = stateForEvent(window);
    handleCursorPos(state.interaction, state.camera, xpos, ypos);
}

void installPanelCallbacks(GLFWwindow* window) {
    glfwSetCharCallback(window, onChar);
}
