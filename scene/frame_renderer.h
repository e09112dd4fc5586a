//  frame_renderer.h
//  Draws one frame: the ten spinning objects and, from rendering type 4 on,
//  the cube that marks the light. No window library here: the caller passes
//  the clock, and the viewport follows the size the caller reports.
#pragma once

#include "render/gl.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/math.h"
#include "scene/scene.h"

// The two matrices that never change, prepared once before the first frame.
struct FrameConstants {
    Mat4 identityModel;
    Mat4 lightMarkerModel;  // a pure translation to the light
};

FrameConstants prepareFrameConstants();

// Seconds since start; read afresh for every object, so the spin follows
// time alone, whatever the frame rate.
using Clock = double (*)();

// Draws with the camera and the settings as they are now; aspect is the
// projection's width / height.
void renderFrame(GLuint programId, const MeshHandles& meshes, const TextureHandles& textures,
                 const FrameConstants& constants, const Camera& cam, const SceneSettings& settings, float aspect,
                 Clock clock);

// The projection's aspect ratio for a framebuffer: width / height, except
// that every 4:3 size keeps exactly the 800x600 window's 1.333333. A zero
// size (a minimised window) keeps the current aspect.
float aspectForFramebuffer(int width, int height, float current);

// Draws into the whole framebuffer of the given size.
void fitViewport(int width, int height);
