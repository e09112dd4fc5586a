//  instanced_renderer.h
//  The program's scene drawn the quick way, for comparison only: uniform
//  locations looked up once, and the ten objects as one instanced draw.
#pragma once

#include "gl/gl.h"
#include "gl/run_resources.h"

// The instanced shader pair's program and every location it needs.
struct InstancedRenderer {
    GLuint programId;
    GLint modelsLocation;
    GLint viewLocation;
    GLint projectionLocation;
    GLint objectColorLocation;
    GLint ambientLightColorLocation;
    GLint lightColorLocation;
    GLint lightPosLocation;
    GLint viewPosLocation;
    GLint ambientIntensityLocation;
    GLint diffuseIntensityLocation;
    GLint specularIntensityLocation;
    GLint specularShinynessLocation;
    GLint renderingTypeLocation;
    GLint objectTypeLocation;
};

// Builds the program from the instanced vertex stage and the program's own
// fragment stage, sets its samplers and looks up every location. The program
// is left as built, linked or not: see programLinked.
InstancedRenderer createInstancedRenderer(const char* vertexPath, const char* fragmentPath);

// The same picture renderFrame draws, with the same uniform values.
// The run's meshes, textures and constants are the program's own.
void renderInstancedFrame(const InstancedRenderer& renderer, const RunResources& run, const FrameView& view);
