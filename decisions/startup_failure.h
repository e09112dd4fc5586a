//  startup_failure.h
//  The error-stream line for each way start-up can fail, in words a user can
//  act on: what failed, the window library's own reason, and what the program
//  needs. Plain text; the caller writes it.
#pragma once

#include <string>

// How every start-up failure line begins.
inline constexpr const char* failureLinePrefix = "Candlework_Basic_Lighting: ";

enum class StartupFailure {
    WindowLibrary,  // glfwInit
    Window,         // glfwCreateWindow: no window with an OpenGL 3.3 core context
    Loader,         // the OpenGL functions could not be loaded
};

// libraryReason is the window library's description of the error (empty when
// it gave none).
std::string startupFailureLine(StartupFailure failure, const std::string& libraryReason);
