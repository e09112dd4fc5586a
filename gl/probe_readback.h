//  probe_readback.h
//  The probe's reading of the frame: what the frame draws at a pixel (the
//  surface point, its lighting, the colour the images give it there) and
//  the pixel as drawn, read back. Nothing here runs until the first probe.
#pragma once

#include "gl/frame_renderer.h"
#include "gl/run_resources.h"
#include "scene/ray_hit.h"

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
