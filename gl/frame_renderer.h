//  frame_renderer.h
//  Draws one frame: the ten spinning objects and, from rendering type 4 on,
//  the cube that marks the light. No window library here: the caller passes
//  the clock, and the viewport follows the size the caller reports.
#pragma once

#include <optional>
#include <string>

#include "gl/gl.h"
#include "gl/lighting_shader.h"
#include "gl/mesh.h"
#include "scene/camera.h"
#include "scene/math.h"
#include "scene/scene.h"

// The matrix that never changes, prepared once before the first frame. The
// light marker's matrix, a pure translation to the light, follows the
// light's setting and is derived each frame.
struct FrameConstants {
    Mat4 identityModel;
};

FrameConstants prepareFrameConstants();

// The meshes made at run time, each uploaded the first time the objects are
// drawn with it; the sphere and the torus again when their detail has
// changed since, the model's when another model has been read.
struct SurfaceMeshes {
    SurfaceMeshHandles sphere;
    SurfaceMeshHandles torus;
    SurfaceMeshHandles model;
    int sphereDetail;   // of the sphere uploaded
    int torusDetail;    // of the torus uploaded
    int modelRevision;  // of the model uploaded
};

// Every GPU object of the run, in one record: gl/run_resources.h.
struct RunResources;

// Deletes the meshes of both kinds, those made at run time after the quad's
// and the cube's.
void deleteRunMeshes(const RunResources& run);

// What one view of the scene is drawn from.
// A box of the framebuffer in GL's pixels: from its bottom-left corner.
struct FramebufferBox {
    int x;
    int y;
    int width;
    int height;
};

// A picture over a box of the frame, in front of the scene: the open
// panel's, kept in a texture as large as the framebuffer. Either copied over
// the finished frame (copyFrontPicture), or, where the framebuffer cannot be
// copied into (a multisampled one), drawn right after the clear at the
// nearest depth, so that no pixel of the box takes the scene's shading after it.
struct FrontPicture {
    GLuint programId;  // draws the texture's box where it lies, at the nearest depth
    GLuint vao;        // empty: the box's corners come from the vertex number
    GLint boxLocation;
    GLuint texture;
    // The same picture with its rows in the window's order: its top row
    // first, upside down to GL.
    GLuint windowOrderFramebuffer;
    int textureWidth;
    int textureHeight;
    FramebufferBox box;
};

// Draws the picture's box from its texture into the same box of the frame.
void drawFrontPicture(const FrontPicture& picture);

// Copies the picture's box into the same box of the window's framebuffer,
// which must have one sample a pixel. Mesa copies it as memory, where
// drawing it costs as much as shading the box's pixels; the scene under it
// is drawn and then covered.
void copyFrontPicture(const FrontPicture& picture);

struct FrameView {
    Camera camera;
    SceneSettings settings;
    float aspect;                       // the projection's width / height
    Clock clock;                        // the objects' time, read afresh for every object
    const LoadedModel* model;           // the model read from a file; nullptr or revision 0 when there is none
    std::optional<FrontPicture> front;  // a picture to draw right after the clear (drawFrontPicture)
};

// Draws the view into the current viewport. Uploads a mesh made at run time
// the first time the view asks for it.
void renderFrame(RunResources& run, const FrameView& view);

// Switches the framebuffer's encoding off where a frame in linear light left
// it on, before what is drawn over the frame or read back from it as stored:
// the marks, the panel, a picture saved. Nothing to do otherwise.
void stopFramebufferEncoding(RunResources& run);

// What compare mode draws the right half in.
struct CompareHalf {
    int renderingType;
    Shading shading;
    ColorSpace colorSpace;
};

// Compare mode: the left half of the framebuffer (width x height pixels) as
// the view is set and the right half in the other half's rendering type,
// shading and colour space, each cut from a full-window draw of the same view, and a thin
// divider between them. Give it a clock that holds one reading for the
// frame, so both halves show the same pose.
void renderComparedFrame(RunResources& run, const FrameView& view, CompareHalf right, int width, int height);

// Draws into the whole framebuffer of the given size.
void fitViewport(int width, int height);
