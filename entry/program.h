//  program.h
//  The program's phases between opening the window and closing it: set up
//  the context, create the run's resources, run the frames, shut down. The
//  desktop and web entry points, the benchmark and the GL tests all call
//  these, so each of them starts and draws exactly as the program does. The
//  steps of one frame, from the inside out: renderFrame (gl/) draws the
//  scene, drawFrame draws everything the window shows, runFrame is one pass
//  of the frame loop.
#pragma once

#include <optional>
#include <string>

#include "gl/run_resources.h"

struct GLFWwindow;

// Switches depth testing on for the whole run and prints the OpenGL version.
void prepareContext();

// Builds the shader program from the shader pair in dataDirectory (empty: the
// working directory), uploads the meshes, loads both images from its
// resources/, points the samplers at their units, sets the clear colour and
// prepares the frame's constant matrices. Each step reports its own failures
// on standard output and start-up goes on regardless.
RunResources createRunResources(const std::string& dataDirectory = "");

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
