//  input_callbacks.h
//  The GLFW side of input: thin callbacks that hand each event to its
//  decision in input.h with the process-wide state, and the per-frame poll
//  of the arrow keys.
#pragma once

struct GLFWwindow;

// Captures the cursor and registers the key, cursor-position, scroll and
// framebuffer-size callbacks, in that order; then takes the framebuffer's
// size as it is now; then registers the mouse-button, focus, iconify and
// cursor-enter callbacks.
void installInputCallbacks(GLFWwindow* window);
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onCursorPos(GLFWwindow* window, double xpos, double ypos);
void onScroll(GLFWwindow* window, double xoffset, double yoffset);
void onFramebufferSize(GLFWwindow* window, int width, int height);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onWindowFocus(GLFWwindow* window, int focused);
void onWindowIconify(GLFWwindow* window, int iconified);
void onCursorEnter(GLFWwindow* window, int entered);
void applyHeldMovementKeys(GLFWwindow* window, float deltaTime);

// The one event only the control panel needs, typed text: registered when
// the panel first opens, and handed on only while it is open. (The key,
// mouse-button, scroll and cursor-enter callbacks hand their events on to an
// open panel as well.)
void installPanelCallbacks(GLFWwindow* window);
void onChar(GLFWwindow* window, unsigned int codepoint);
