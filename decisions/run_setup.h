//  run_setup.h
//  What the command line's start options change before the first frame:
//  the interaction state's start values, the window asked for, and the
//  clock the objects spin by.
#pragma once

#include "decisions/input.h"
#include "decisions/options.h"
#include "decisions/panel.h"
#include "decisions/window_place.h"
#include "scene/scene.h"

// Sets the start values given on the command line, the lights and the
// ambient light's colour among them; the shininess exponent follows the
// shininess, as scrolling keeps it.
void applyStartOptions(const StartOptions& options, InteractionState& state);

// Opens the control panel, and starts compare mode, when asked: --compare
// with its type for the right half, or else the type after the main view's
// start type (renderingType), so that compare mode never starts with the
// same type in both halves; --compare-shading with its shading;
// --compare-color-space with its colour space, and alone with the main
// view's type and shading. Without it the right half takes the main view's
// start colour space.
void applyPanelOptions(const StartOptions& options, int renderingType, PanelState& panel);
// The program's window with the size and multisampling given, if any.
WindowDesc windowForOptions(const StartOptions& options);

// The window library's clock, or with --time a clock that always reads that
// time. Either way the frame clock, and so movement, keeps the real time.
Clock spinClockFor(const StartOptions& options, Clock windowClock);
