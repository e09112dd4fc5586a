//  frame_renderer.h
//  Draws one frame: the ten spinning objects and, from rendering type 4 on,
//  the cube that marks the light.
#pragma once

#include "render/gl.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "scene/math.h"

struct Camera;
struct InteractionState;

// --- The scene's constants ---------------------------------------------------
constexpr Vec3 lightPosition{1.15493691f, 0.95955354f, 1.95715129f};
constexpr Vec3 objectColor{0.969401896f, 0.498726815f, 0.310568005f};
constexpr Vec3 lightColor{0.991426766f, 0.956779301f, 0.95035845f};  // also the ambient light's colour
constexpr float windowAspect = 1.333333f;                            // 800 x 600, to six decimals
constexpr float zNear = 0.1f;
constexpr float zFar = 100.0f;
constexpr unsigned int objectCount = 10;
constexpr float phaseStepDegrees = 20.0f;  // how far each object leads the one before

// The two matrices that never change, prepared once before the first frame.
struct FrameConstants {
    Mat4 identityModel;
    Mat4 lightMarkerModel;  // a pure translation to the light
};

FrameConstants prepareFrameConstants();

// Draws with the camera and the interaction state as they are now; aspect
// is the projection's width / height.
void renderFrame(GLuint programId, const MeshHandles& meshes, const TextureHandles& textures,
                 const FrameConstants& constants, const Camera& cam, const InteractionState& state, float aspect);
