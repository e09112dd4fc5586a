//  program.h
//  The program's phases: start-up (the window, the context, the run's
//  resources and the input callbacks), the frames, shutdown. The desktop and
//  web entry points, the benchmark and the GL tests all call these, so each
//  of them starts and draws exactly as the program does. The steps of one
//  frame, from the inside out: renderFrame (gl/) draws the scene, drawFrame
//  draws everything the window shows, runFrame is one pass of the frame loop.
#pragma once

#include <optional>
#include <string>

#include "decisions/window_place.h"
#include "gl/run_resources.h"

struct GLFWwindow;

// What one start differs in from another: the window asked for, whether each
// buffer swap waits for the display's refresh, and a folder to search first
// for the run data (--data; empty: only the usual places).
struct ProgramStart {
    WindowDesc window;
    bool vsync;
    std::string dataDir;
};

// The program as started: its window, and the run's GPU objects.
struct StartedProgram {
    GLFWwindow* window;
    RunResources run;
};

// Start-up, phase by phase: openProgramWindow, then startRun. None when no
// window with its context opens (openWindow has said why).
std::optional<StartedProgram> startProgram(const ProgramStart& start);

// Start-up's two halves, for a caller that times them apart.
// The window and its context (openWindow), with the swap interval asked for;
// null when no window opens.
GLFWwindow* openProgramWindow(const ProgramStart& start);
// In the window's current context: depth testing switched on for the whole
// run and the OpenGL version printed; the run data found (a line on the error
// stream when no place has the shader pair); the shader program built from
// its pair, the meshes uploaded, both images loaded from its resources/, the
// samplers pointed at their units, the clear colour set and the frame's
// constant matrices prepared, each step reporting its own failures on
// standard output and start-up going on regardless; last the input
// callbacks installed on the process-wide state.
RunResources startRun(GLFWwindow* window, const ProgramStart& start);

// The frame up to the swap, with the process-wide state: the clock, the held
// arrow keys, the scene (in two halves in compare mode) and the panel.
void drawFrame(GLFWwindow* window, RunResources& run);

// One pass of the frame loop: drawFrame, the picture F12 asked for, the
// buffer swap and the event poll (the input callbacks run inside it, so the
// next frame sees what they did).
void runFrame(GLFWwindow* window, RunResources& run);

// How a run ends: after a number of frames, the last one saved as a picture
// when a path is given, or when its window is closed.
struct RunLength {
    std::optional<int> frames;
    std::string screenshotPath;
};

// Runs the frame loop to its end and returns the exit code: 1 when the
// picture could not be saved, else 0. Minimised, it draws nothing and waits.
int runLoop(GLFWwindow* window, RunResources& run, const RunLength& length);

// Deletes the run's GPU objects that drawing made or that hold buffers (the
// panel's layer, with the panel's library after it; the meshes, those
// drawing made too; the probe's marks), then terminates the window library,
// which takes the window and the context with the textures and the program.
void shutDown(RunResources& run);
