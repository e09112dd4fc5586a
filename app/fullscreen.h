//  fullscreen.h
//  F11 and --fullscreen: the window takes the whole primary monitor, and
//  the next toggle puts it back where it was, at the size it had.
#pragma once

struct GLFWwindow;

struct WindowPlace {
    int x;
    int y;
    int width;
    int height;
};

struct FullscreenState {
    bool fullscreen;
    WindowPlace windowed;  // where the window was before it went fullscreen
};

// The decision of one toggle: going fullscreen remembers `current` and
// returns the monitor's whole area; coming back returns what was remembered.
WindowPlace toggleFullscreenPlace(FullscreenState& state, const WindowPlace& current, const WindowPlace& monitor);

// Toggles the window between fullscreen on the primary monitor, in the
// monitor's current video mode, and its earlier place and size. Does nothing
// when there is no monitor to go to.
void toggleFullscreen(GLFWwindow* window);
