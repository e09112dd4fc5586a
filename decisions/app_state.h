//  app_state.h
//  Everything the program's events change, in one record: the camera, the
//  interaction state, the clocks, the panel, the framebuffer's size and the
//  model read from a file. The program keeps one of these for the whole run
//  (entry/app_state.cpp); the window's callbacks reach it through the window,
//  the decisions take the parts they change.
#pragma once

#include <optional>

#include "decisions/clocks.h"
#include "decisions/input.h"
#include "decisions/panel.h"
#include "scene/camera.h"
#include "scene/ray_hit.h"
#include "scene/scene.h"
#include "scene/surface_mesh.h"

struct AppState {
    Camera camera;
    InteractionState interaction;
    InteractionState startInteraction;  // as the run started, for the panel's reset
    FrameClock frameClock;
    float projectionAspect;  // follows the framebuffer's size
    Clock spinClock;         // what the objects spin by: the window library's clock, or a fixed time
    int framebufferWidth;    // the last size the framebuffer reported
    int framebufferHeight;
    PanelState panel;
    PauseClock pauseClock;             // the spinning objects' clock; Space stops it
    double heldObjectTime;             // compare mode and a probed frame: the one reading the frame draws with
    std::optional<ProbeResult> probe;  // the last probe: its arrows are drawn and the panel shows it
    // The pixel of the last probe, cleared when it could not be taken again
    // because the window had shrunk past it.
    std::optional<ProbedPixel> probeLost;
    LoadedModel model;     // the model of one's own (--model, or a file dropped on the window)
    int framesSinceEvent;  // up to framesToSettle: while paused, the loop then waits for events
    bool multisampled;     // the window was asked for samples: pictures resolve them first
};
