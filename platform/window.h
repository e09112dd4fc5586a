//  window.h
//  The program's window and its OpenGL 3.3 core-profile context: one call
//  that opens them, and F11's toggle. One body per platform: GLFW with the
//  generated loader on the desktop (window_glfw.cpp), the page's canvas with
//  WebGL 2 in the browser (window_web.cpp).
#pragma once

#include "decisions/window_place.h"

struct GLFWwindow;

// Initialises the window library, asks for OpenGL 3.3 core, creates the
// window, makes its context current and loads the OpenGL entry points.
// Returns null when any step fails; the window library is then terminated,
// except after a loader failure, which prints "Failed to initialize GLAD".
// Every failure also writes one line on the error stream saying why, with
// the window library's own description of the error.
GLFWwindow* openWindow(const WindowDesc& desc);

// F11 and --fullscreen: toggles the window between fullscreen on the primary
// monitor, in the monitor's current video mode, and its earlier place and
// size. Does nothing when there is no monitor to go to.
void toggleFullscreen(GLFWwindow* window);
