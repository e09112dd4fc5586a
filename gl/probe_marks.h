//  probe_marks.h
//  The probe's arrows and the mark of its point, drawn over the frame while
//  there is a probe: their own shader pair, their vertex buffer and the
//  draw. No GPU object exists for them until the first probe of an object.
#pragma once

#include "gl/frame_renderer.h"
#include "gl/gl.h"
#include "scene/probe_arrows.h"

// The arrows' own shader pair (gl/shaders/probe_marks.*, built into the
// program) and their vertex buffer, made at the first probe.
struct ProbeMarksGpu {
    GLuint programId;
    GLuint vao;
    GLuint vbo;
};

ProbeMarksGpu createProbeMarksGpu();
void deleteProbeMarksGpu(const ProbeMarksGpu& gpu);

// Draws the marks over the frame, in front of everything.
void drawProbeMarks(const ProbeMarksGpu& gpu, const FrameView& view, const ProbeMarks& marks);
