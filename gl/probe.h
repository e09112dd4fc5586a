//  probe.h
//  The probe's side in OpenGL: what the frame draws at a pixel (the surface
//  point, its lighting and the colour read back), and the arrows and mark
//  drawn over the frame while there is a probe. Nothing here runs, and no
//  GPU object exists for it, until the first probe.
#pragma once

#include <string>

#include "gl/frame_renderer.h"
#include "gl/gl.h"
#include "scene/probe.h"

// What the frame draws, as the probe's ray meets it: the view's mesh and
// the objects' pose at the view's clock.
ProbeScene probeSceneFor(const RunResources& run, const FrameView& view);

// The point a pixel of a width x height frame shows and its lighting, before
// the frame is drawn: for the image types the surface colour is the one the
// GL samples there, drawn alone into that one pixel and read back. Give it a
// view with a clock that holds one reading for the frame, so the frame
// drawn next shows the same pose; onScreen is left for readProbedPixel.
ProbeResult probePixel(RunResources& run, const FrameView& view, ProbedPixel pixel, int width, int height);

// The pixel as the frame drew it, read back from a frame height pixels high.
ColorBytes readProbedPixel(ProbedPixel pixel, int height);

// The arrows' own shader pair and their vertex buffer, made at the first probe.
struct ProbeMarksGpu {
    GLuint programId;
    GLuint vao;
    GLuint vbo;
};

ProbeMarksGpu createProbeMarksGpu(const std::string& vertexPath, const std::string& fragmentPath);
void deleteProbeMarksGpu(const ProbeMarksGpu& gpu);

// Draws the marks over the frame, in front of everything.
void drawProbeMarks(const ProbeMarksGpu& gpu, const FrameView& view, const ProbeMarks& marks);
