//  window.h
//  The program's window: its size, title and clear colour, defined here once
//  and read by the program, the benchmark and the tests; and the one call
//  that opens it with an OpenGL 3.3 core-profile context.
#pragma once

#include <optional>

struct GLFWwindow;

struct WindowDesc {
    int width;
    int height;
    const char* title;
    bool visible;  // the GL tests draw in a hidden window
    // Samples a pixel for multisampling; the hint is set only when given.
    std::optional<int> samples = std::nullopt;
};

constexpr WindowDesc programWindow{800, 600, "Candlework_Basic_Lighting", true};

struct ClearColor {
    float red;
    float green;
    float blue;
    float alpha;
};

constexpr ClearColor clearColor{0.2f, 0.3f, 0.3f, 1.0f};

// Initialises the window library, asks for OpenGL 3.3 core, creates the
// window, makes its context current and loads the OpenGL entry points.
// Returns null when any step fails; the window library is then terminated,
// except after a loader failure, which prints "Failed to initialize GLAD".
// Every failure also writes one line on the error stream saying why, with
// the window library's own description of the error.
GLFWwindow* openWindow(const WindowDesc& desc);
