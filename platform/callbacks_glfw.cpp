//  callbacks_glfw.cpp
//  Input on the desktop: GLFW's key codes in the program's own terms, the
//  callbacks GLFW calls (files dropped on the window among them), and the
//  per-frame poll of the arrow keys.
#include <iostream>

#include <GLFW/glfw3.h>

#include "platform/callbacks.h"
#include "platform/panel_gui.h"

namespace {

// GLFW names its keys after the US layout's; they are the keys at those
// places, whatever the layout prints on them.
struct GlfwKey {
    int code;
    Key key;
};

// clang-format off
constexpr GlfwKey glfwKeys[] = {
//   GLFW                         program
    {GLFW_KEY_ESCAPE,             Key::Escape},
    {GLFW_KEY_TAB,                Key::Tab},
    {GLFW_KEY_SPACE,              Key::Space},
    {GLFW_KEY_C,                  Key::C},
    {GLFW_KEY_H,                  Key::H},
    {GLFW_KEY_P,                  Key::P},
    {GLFW_KEY_R,                  Key::R},
    {GLFW_KEY_S,                  Key::S},
    {GLFW_KEY_V,                  Key::V},
    {GLFW_KEY_G,                  Key::G},
    {GLFW_KEY_F6,                 Key::F6},
    {GLFW_KEY_F11,                Key::F11},
    {GLFW_KEY_F12,                Key::F12},
    {GLFW_KEY_UP,                 Key::Up},
    {GLFW_KEY_DOWN,               Key::Down},
    {GLFW_KEY_LEFT,               Key::Left},
    {GLFW_KEY_RIGHT,              Key::Right},
    {GLFW_KEY_LEFT_SHIFT,         Key::LeftShift},
    {GLFW_KEY_RIGHT_SHIFT,        Key::RightShift},
    {GLFW_KEY_LEFT_CONTROL,       Key::LeftControl},
    {GLFW_KEY_RIGHT_CONTROL,      Key::RightControl},
    {GLFW_KEY_LEFT_ALT,           Key::LeftAlt},
    {GLFW_KEY_RIGHT_ALT,          Key::RightAlt},
};
// clang-format on

Key keyFromGlfw(int code) {
    for (const GlfwKey& entry : glfwKeys) {
        if (entry.code == code) {
            return entry.key;
        }
    }
    return Key::Unknown;
}

int glfwCodeOf(Key key) {
    for (const GlfwKey& entry : glfwKeys) {
        if (entry.key == key) {
            return entry.code;
        }
    }
    return GLFW_KEY_UNKNOWN;
}

KeyAction actionFromGlfw(int action) {
    switch (action) {
        case GLFW_PRESS:
            return KeyAction::Press;
        case GLFW_RELEASE:
            return KeyAction::Release;
        default:
            return KeyAction::Repeat;
    }
}

bool isModifier(int key) {
    return key == GLFW_KEY_LEFT_SHIFT || key == GLFW_KEY_RIGHT_SHIFT || key == GLFW_KEY_LEFT_CONTROL ||
           key == GLFW_KEY_RIGHT_CONTROL || key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT ||
           key == GLFW_KEY_LEFT_SUPER || key == GLFW_KEY_RIGHT_SUPER;
}

// A key the open panel takes goes to it alone. The panel's library also
// sees every release and the modifier keys, so it never holds a key down,
// and no other key: it would move through the widgets by itself.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    const AppState& state = stateForEvent(window);
    const Key programKey = keyFromGlfw(key);
    const KeyAction keyAction = actionFromGlfw(action);
    if (state.panel.open && state.panel.guiCreated) {
        const bool panelTakesIt = keyGoesToPanel(state.panel, programKey, keyAction, panelHoldsInput());
        if (panelTakesIt || keyAction == KeyAction::Release || isModifier(key)) {
            forwardKeyToPanel(window, key, scancode, action, mods);
        }
        if (panelTakesIt) {
            return;
        }
    }
    applyKey(window, programKey, keyAction);
}

void onScroll(GLFWwindow* window, double xoffset, double yoffset) {
    applyScroll(window, xoffset, yoffset);
}

void onFramebufferSize(GLFWwindow* window, int width, int height) {
    applyFramebufferSize(window, width, height);
}

// A file dropped on the window is taken for a model; of several, the first.
void onDrop(GLFWwindow* window, int count, const char** paths) {
    if (count > 0) {
        AppState& state = stateForEvent(window);
        handleDroppedModel(state.interaction, state.model, paths[0], std::cout, std::cerr);
    }
}

bool keyDown(GLFWwindow* window, Key key) {
    return glfwGetKey(window, glfwCodeOf(key)) == GLFW_PRESS;
}

// While the open panel has the keyboard (F6), the arrows work its widgets.
bool arrowsWorkThePanel(const PanelState& panel) {
    return keyGoesToPanel(panel, Key::Up, KeyAction::Press, false);
}

}  // namespace

void applyCursorCapture(GLFWwindow* window, AppState& state) {
    const int mode = state.interaction.cursorCaptured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL;
    if (glfwGetInputMode(window, GLFW_CURSOR) == mode) {
        return;
    }
    if (mode == GLFW_CURSOR_DISABLED) {
        // GLFW holds the cursor only in the window that has the input focus.
        // A window manager whose focus follows the pointer (twm) gives the
        // focus back to the pointer, not to the window, when the pointer
        // comes back in: the keys and clicks arrive, but GLFW would only note
        // the mode and hold nothing. The window asks for the focus first.
        glfwFocusWindow(window);
    }
    glfwSetInputMode(window, GLFW_CURSOR, mode);
}

void installInputCallbacks(GLFWwindow* window, AppState& state) {
    glfwSetWindowUserPointer(window, &state);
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
    applyFramebufferSize(window, width, height);
    // Window events that move the cursor without the user, and the click
    // that captures a released cursor.
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetWindowFocusCallback(window, onWindowFocus);
    glfwSetWindowIconifyCallback(window, onWindowIconify);
    glfwSetCursorEnterCallback(window, onCursorEnter);
    glfwSetDropCallback(window, onDrop);
    // A paused frame loop waits for events; a window uncovered again must
    // still be drawn.
    glfwSetWindowRefreshCallback(window, onWindowRefresh);
}

void applyHeldMovementKeys(GLFWwindow* window, float deltaTime) {
    if (arrowsWorkThePanel(stateOf(window).panel)) {
        return;
    }
    moveForHeldKeys(stateOf(window).camera,
                    {.up = keyDown(window, Key::Up),
                     .down = keyDown(window, Key::Down),
                     .left = keyDown(window, Key::Left),
                     .right = keyDown(window, Key::Right)},
                    deltaTime);
}

bool movementKeyHeld(GLFWwindow* window) {
    if (arrowsWorkThePanel(stateOf(window).panel)) {
        return false;
    }
    return keyDown(window, Key::Up) || keyDown(window, Key::Down) || keyDown(window, Key::Left) ||
           keyDown(window, Key::Right);
}
