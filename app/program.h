//  program.h
//  The program's phases between opening the window and closing it: set up
//  the context, create the run's resources, run one frame, shut down. The
//  desktop and web entry points, the benchmark and the GL tests all call
//  these, so each of them starts and draws exactly as the program does.
#pragma once

#include <string>

#include "render/mesh.h"
#include "render/shader_program.h"
#include "render/texture.h"
#include "scene/frame_renderer.h"

struct GLFWwindow;

// Every GPU object the run creates at start, owned by the entry point.
struct RunResources {
    ShaderProgram shaderProgram;
    MeshHandles meshes;
    TextureHandles textures;
    FrameConstants frameConstants;
};

// Switches depth testing on for the whole run and prints the OpenGL version.
void prepareContext();

// Builds the shader program from the shader pair in dataDirectory (empty: the
// working directory), uploads the meshes, loads both images from its
// resources/, points the samplers at their units, sets the clear colour and
// prepares the frame's constant matrices. Each step reports its own failures
// on standard output and start-up goes on regardless.
RunResources createRunResources(const std::string& dataDirectory = "");

// One pass of the frame loop: drawFrame, the picture F12 asked for, the
// buffer swap and the event poll (the input callbacks run inside it, so the
// next frame sees what they did).
void runFrame(GLFWwindow* window, const RunResources& run);

// The frame up to the swap: the clock, the held arrow keys, and the frame
// drawn with the spin clock of the process-wide state.
void drawFrame(GLFWwindow* window, const RunResources& run);

// Deletes the meshes, then terminates the window library, which takes the
// window and the context with the textures and the program.
void shutDown(const RunResources& run);
