//  keys.h
//  The program's own names for the keys and buttons it reacts to. The window
//  library's and the browser's codes are translated into these at the edge
//  (platform/callbacks_glfw.cpp, platform/callbacks_web.cpp), so every
//  decision reads the same values on the desktop and in the browser.
#pragma once

enum class Key {
    Unknown,  // any key the program does not use
    Escape,
    Tab,
    Space,
    C,
    G,
    H,
    P,
    R,
    S,
    V,
    F6,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
};

// Repeats come while a key is held down; no decision acts on them.
enum class KeyAction { Press, Release, Repeat };

enum class MouseButton { Left, Right, Middle, Other };
