//  frame_renderer.h
//  Draws one frame: the ten spinning objects and, from rendering type 4 on,
//  the cube that marks the light. No window library here: the caller passes
//  the clock, and the viewport follows the size the caller reports.
#pragma once

#include <optional>
#include <string>

#include "gl/gl.h"
#include "gl/mesh.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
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

// Every GPU object the run creates at start, owned by the entry point.
struct RunResources {
    ShaderProgram shaderProgram;
    MeshHandles meshes;
    TextureHandles textures;
    FrameConstants frameConstants;
    std::string dataDirectory;  // where the run data was read from, for what is read later
    // The shader pair's paths, for the term views' program, which is built
    // from the same files with TERM_VIEWS defined when a view other than the
    // full colour is first drawn.
    std::string vertexShaderPath;
    std::string fragmentShaderPath;
    mutable std::optional<ShaderProgram> termViewProgram;
    // The view that program's shownTerm holds: GLSL's 0 until a frame sets
    // it, which it does only when the view differs.
    mutable TermView shownTermSet = TermView::All;
};

// What one view of the scene is drawn from.
struct FrameView {
    Camera camera;
    SceneSettings settings;
    float aspect;  // the projection's width / height
    Clock clock;   // the objects' time, read afresh for every object
};

// Draws the view into the current viewport.
void renderFrame(const RunResources& run, const FrameView& view);

// Compare mode: the left half of the framebuffer (width x height pixels) in
// the view's own rendering type and the right half in rightRenderingType,
// each cut from a full-window draw of the same view, and a thin divider
// between them. Give it a clock that holds one reading for the frame, so
// both halves show the same pose.
void renderComparedFrame(const RunResources& run, const FrameView& view, int rightRenderingType, int width, int height);

// Draws into the whole framebuffer of the given size.
void fitViewport(int width, int height);
