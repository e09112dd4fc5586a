//  callbacks_web.cpp
//  Input in the browser: the page's key codes in the program's own terms,
//  the keys and the wheel read from the page's own events, and the canvas
//  following the page's size. The cursor, buttons and focus come through
//  emscripten's GLFW as on the desktop (callbacks.cpp).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <GLFW/glfw3.h>

#include <cstring>

#include "decisions/wheel_notches.h"
#include "platform/callbacks.h"

namespace {

// KeyboardEvent.code names the key's place, as GLFW's names do on the
// desktop: the keys at the US layout's R, S, ... whatever is printed on them.
// The browser keeps F11 (its fullscreen), F12 (its tools) and H (the page
// is the panel) to itself.
struct BrowserKey {
    const char* code;
    Key key;
};

// clang-format off
constexpr BrowserKey browserKeys[] = {
//   browser           program
    {"Escape",         Key::Escape},
    {"Tab",            Key::Tab},
    {"Space",          Key::Space},
    {"KeyC",           Key::C},
    {"KeyP",           Key::P},
    {"KeyR",           Key::R},
    {"KeyS",           Key::S},
    {"KeyV",           Key::V},
    {"KeyG",           Key::G},
    {"ArrowUp",        Key::Up},
    {"ArrowDown",      Key::Down},
    {"ArrowLeft",      Key::Left},
    {"ArrowRight",     Key::Right},
    {"ShiftLeft",      Key::LeftShift},
    {"ShiftRight",     Key::RightShift},
    {"ControlLeft",    Key::LeftControl},
    {"ControlRight",   Key::RightControl},
    {"AltLeft",        Key::LeftAlt},
    {"AltRight",       Key::RightAlt},
};
// clang-format on

Key keyFromBrowser(const char* code) {
    for (const BrowserKey& entry : browserKeys) {
        if (std::strcmp(entry.code, code) == 0) {
            return entry.key;
        }
    }
    return Key::Unknown;
}

// Which of the program's keys are down, for the arrow keys' poll; the page
// keeps no key state the program could ask for.
bool keysDown[static_cast<int>(Key::RightAlt) + 1];

EM_BOOL onKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* window) {
    const Key key = keyFromBrowser(event->code);
    if (key == Key::Unknown) {
        return EM_FALSE;
    }
    keysDown[static_cast<int>(key)] = true;
    applyKey(static_cast<GLFWwindow*>(window), key, event->repeat ? KeyAction::Repeat : KeyAction::Press);
    return key == Key::Tab;  // Tab stays with the program instead of moving the page's focus
}

EM_BOOL onKeyUp(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* window) {
    const Key key = keyFromBrowser(event->code);
    if (key == Key::Unknown) {
        return EM_FALSE;
    }
    keysDown[static_cast<int>(key)] = false;
    applyKey(static_cast<GLFWwindow*>(window), key, KeyAction::Release);
    return EM_FALSE;
}

// A page that loses the focus hears no releases: every key still down is
// released, so no key stays held.
EM_BOOL onBlur(int /*eventType*/, const EmscriptenFocusEvent* /*event*/, void* window) {
    for (int key = 0; key < static_cast<int>(sizeof keysDown); ++key) {
        if (keysDown[key]) {
            keysDown[key] = false;
            applyKey(static_cast<GLFWwindow*>(window), static_cast<Key>(key), KeyAction::Release);
        }
    }
    return EM_FALSE;
}

// The browser reports the wheel in pixels, lines or pages; the decisions
// want notches.
EM_BOOL onWheel(int /*eventType*/, const EmscriptenWheelEvent* event, void* window) {
    const double deltaY = wheelVerticalDelta(event->deltaX, event->deltaY, event->mouse.shiftKey != 0);
    applyScroll(static_cast<GLFWwindow*>(window), 0.0, wheelNotches(deltaY, static_cast<int>(event->deltaMode)));
    return EM_TRUE;  // the page neither scrolls nor zooms under the canvas
}

// The page's style sizes the canvas; its drawing buffer follows, a device
// pixel for each of the screen's pixels (two a CSS pixel on a display with a
// pixel ratio of 2, so the picture is as sharp as the screen), and the
// program hears of the new size as of a desktop window's framebuffer.
// (glfwSetWindowSize is not used: at the screen's size it asks for full screen.)
void fitCanvasToPage(GLFWwindow* window) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(cssWidth * pixelRatio + 0.5);
    const int height = static_cast<int>(cssHeight * pixelRatio + 0.5);
    int currentWidth = 0;
    int currentHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &currentWidth, &currentHeight);
    if (width >= 1 && height >= 1 && (width != currentWidth || height != currentHeight)) {
        emscripten_set_canvas_element_size("#canvas", width, height);
        applyFramebufferSize(window, width, height);
    }
}

EM_BOOL onPageResize(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* window) {
    fitCanvasToPage(static_cast<GLFWwindow*>(window));
    return EM_FALSE;
}

void onFramebufferSize(GLFWwindow* window, int width, int height) {
    applyFramebufferSize(window, width, height);
}

// The page's canvas.requestPointerLock (web/page.js) takes the browser's
// refusal in, so a refused lock only leaves the pointer free.
EM_JS(void, askForPointerLock, (), { Module.canvas.requestPointerLock(); });
EM_JS(void, giveBackPointerLock, (), {
    if (document.pointerLockElement == Module.canvas) {
        document.exitPointerLock();
    }
});

// Whether the browser holds the pointer for the canvas, as its last
// pointerlockchange said.
bool pointerLocked = false;

// The browser grants the lock, or takes it back (its Escape): mouse look
// follows what the browser does, whoever asked.
EM_BOOL onPointerLockChange(int /*eventType*/, const EmscriptenPointerlockChangeEvent* event, void* window) {
    AppState& state = stateOf(static_cast<GLFWwindow*>(window));
    pointerLocked = event->isActive != 0;
    state.interaction.cursorCaptured = pointerLocked;
    forgetCursorPlace(state.interaction);
    return EM_FALSE;
}

}  // namespace

// Pointer lock is asked for only when the user asks for mouse look (Tab, a
// double click on the canvas: the decisions then want the cursor held), and
// given back on Tab; never through glfwSetInputMode, whose disabled cursor
// makes emscripten's GLFW ask on every click on the canvas. Until the
// browser answers, the cursor counts as free.
void applyCursorCapture(GLFWwindow* /*window*/, AppState& state) {
    const bool wanted = state.interaction.cursorCaptured;
    if (wanted == pointerLocked) {
        return;
    }
    if (wanted) {
        askForPointerLock();
    } else {
        giveBackPointerLock();
    }
    state.interaction.cursorCaptured = pointerLocked;
}

void installInputCallbacks(GLFWwindow* window, AppState& state) {
    glfwSetWindowUserPointer(window, &state);
    // A page starts with the pointer free: the browser gives the lock only to
    // a user's own gesture.
    state.interaction.cursorCaptured = false;
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, window, EM_FALSE, onPointerLockChange);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    applyFramebufferSize(window, width, height);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetWindowFocusCallback(window, onWindowFocus);
    glfwSetWindowIconifyCallback(window, onWindowIconify);
    glfwSetCursorEnterCallback(window, onCursorEnter);
    // The page's keys, in the capture phase like GLFW's own listeners, after
    // page.js's, which keeps the keys a focused control works with.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onKeyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onBlur);
    emscripten_set_wheel_callback("#canvas", window, EM_FALSE, onWheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, onPageResize);
    fitCanvasToPage(window);
}

void applyHeldMovementKeys(GLFWwindow* window, float deltaTime) {
    const auto down = [](Key key) { return keysDown[static_cast<int>(key)]; };
    moveForHeldKeys(stateOf(window).camera,
                    {.up = down(Key::Up), .down = down(Key::Down), .left = down(Key::Left), .right = down(Key::Right)},
                    deltaTime);
}

bool movementKeyHeld(GLFWwindow* /*window*/) {
    return keysDown[static_cast<int>(Key::Up)] || keysDown[static_cast<int>(Key::Down)] ||
           keysDown[static_cast<int>(Key::Left)] || keysDown[static_cast<int>(Key::Right)];
}
