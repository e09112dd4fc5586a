//  probe_marks.h
//  The marks drawn over the frame in window pixels: the probe's ring,
//  arrows, side view and legend while there is a probe, and compare mode's
//  labels. Their own shader pair, their vertex buffer and the draw; no GPU
//  object exists for them until the first frame that draws a mark.
#pragma once

#include "gl/gl.h"
#include "scene/picture_text.h"

// The marks' own shader pair (gl/shaders/probe_marks.*, built into the
// program) and their vertex buffer, which grows to the most marks drawn.
struct ProbeMarksGpu {
    GLuint programId;
    GLuint vao;
    GLuint vbo;
    GLsizeiptr vboBytes;
    // The marks of the frame being drawn, kept from frame to frame so that
    // building them allocates nothing once it has reached their most; and
    // those in the buffer, which a frame of the same marks (compare mode's
    // labels, a probe seen from a still camera) does not upload again.
    MarkTriangles staged;
    MarkTriangles uploaded;
};

ProbeMarksGpu createProbeMarksGpu();
void deleteProbeMarksGpu(const ProbeMarksGpu& gpu);

// Draws the staged marks over a picture of width x height pixels, in front
// of everything, and empties the stage.
void drawProbeMarks(ProbeMarksGpu& gpu, int width, int height);
