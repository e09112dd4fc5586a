//  frame_renderer.h
//  Draws one frame: the ten spinning objects and, from rendering type 4 on,
//  the cube that marks the light. No window library here: the caller passes
//  the clock, and the viewport follows the size the caller reports.
#pragma once

#include "render/gl.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "scene/math.h"
#include "scene/scene.h"

struct Camera;

// The matrix that never changes, prepared once before the first frame. The
// light marker's matrix, a pure translation to the light, follows the
// light's setting and is derived each frame.
struct FrameConstants {
    Mat4 identityModel;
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

// Compare mode: the left half of the framebuffer (width x height pixels) in
// the settings' own rendering type and the right half in rightRenderingType,
// each cut from a full-window draw with the same camera, settings,
// projection and clock, and a thin divider between them. Give it a clock
// that holds one reading for the frame, so both halves show the same pose.
void renderComparedFrame(GLuint programId, const MeshHandles& meshes, const TextureHandles& textures,
                         const FrameConstants& constants, const Camera& cam, const SceneSettings& settings,
                         int rightRenderingType, float aspect, Clock clock, int width, int height);

// The projection's aspect ratio for a framebuffer: width / height, except
// that every 4:3 size keeps exactly the 800x600 window's 1.333333. A zero
// size (a minimised window) keeps the current aspect.
float aspectForFramebuffer(int width, int height, float current);

// Draws into the whole framebuffer of the given size.
void fitViewport(int width, int height);
