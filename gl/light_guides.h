//  light_guides.h
//  The lights' guides (scene/light_guides.h) drawn over the frame: their own
//  shader pair, their vertex buffer and the draws. No GPU object exists for
//  them until the first frame that has a guide to draw.
#pragma once

#include <optional>

#include "gl/frame_renderer.h"
#include "gl/gl.h"
#include "scene/light_guides.h"

// The guides' shader pair (gl/shaders/light_guides.*, built into the
// program) and their vertex buffer.
struct LightGuidesGpu {
    GLuint programId;
    GLuint vao;
    GLuint vbo;
};

void deleteLightGuidesGpu(const LightGuidesGpu& gpu);

// Draws the view's guides, making their GPU objects first when there are
// guides and none yet. The cones and reaches are depth-tested against the
// scene; the arrows lie in front of everything. A view whose lights have no
// guide (light 1 alone without falloff, as the program starts) makes no call.
// The guides show as stored: over a frame in linear light, the framebuffer's
// encoding is switched off first. Whether it drew any.
bool drawLightGuides(RunResources& run, const FrameView& view);
