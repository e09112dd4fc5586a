//  window_place.h
//  The window the program asks for (its size, title and multisampling), and
//  where F11 puts it: the whole primary monitor, and on the next toggle back
//  where it was, at the size it had. Plain records and the decision; the
//  window library's side is platform/window.h.
#pragma once

#include <optional>

struct WindowDesc {
    int width;
    int height;
    const char* title;
    bool visible;  // the GL tests draw in a hidden window
    // Samples a pixel for multisampling; the hint is set only when given.
    std::optional<int> samples = std::nullopt;
};

// The program's window, defined here once and read by the program, the
// benchmark and the tests.
constexpr WindowDesc programWindow{.width = 800, .height = 600, .title = "Candlework_Basic_Lighting", .visible = true};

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
