//  app_state.h
//  The process-wide state, in one place. It is process-wide because the GLFW
//  callbacks that change it are plain functions called from inside the event
//  poll: they can reach nothing else. Everything holds its start value before
//  main runs and lives until the process ends; the command line may set
//  other start values before the window opens.
#pragma once

#include <string>

#include "app/frame_clock.h"
#include "app/input.h"
#include "app/panel.h"
#include "app/pause_clock.h"
#include "scene/camera.h"
#include "scene/frame_renderer.h"

struct AppState {
    Camera camera;
    InteractionState interaction;
    FrameClock frameClock;
    float projectionAspect;  // follows the framebuffer's size
    Clock spinClock;         // what the objects spin by: the window library's clock, or a fixed time
    int framebufferWidth;    // the last size the framebuffer reported
    int framebufferHeight;
    PanelState panel;
    PauseClock pauseClock;  // the spinning objects' clock; Space stops it
    double heldObjectTime;  // compare mode: the one reading both halves draw with
    // The window library's latest error description, kept by its error
    // callback for the line that tells why start-up failed.
    std::string windowLibraryError;
};

extern AppState app;
