//  probe_arrows.h
//  The marks of a probed point, drawn over the picture in window pixels: a
//  ring around the point, an arrow with its letter for each vector of its
//  lighting as the camera sees it, and a small side view of the point where
//  every arrow shows, v among them, with the legend; and the legend's words
//  for the panel. Plain C++: the GL layer draws them (gl/probe_marks.h).
#pragma once

#include <cstddef>

#include "scene/camera.h"
#include "scene/math.h"
#include "scene/picture_text.h"
#include "scene/ray_hit.h"

// The vectors the arrows show, each in its own colour (the panel's legend).
enum class ProbeArrow { Normal, ToLight, ToEye, Reflected, Halfway };

struct ProbeArrowNote {
    ProbeArrow arrow;
    const char* name;       // n, l, v, r, h
    const char* what;       // as the panel's legend says it
    const char* shortWhat;  // as the picture's legend says it
    Vec3 color;
};

constexpr std::size_t probeArrowCount = 5;
extern const ProbeArrowNote probeArrowNotes[probeArrowCount];

// The arrows a type shows: n, l and v, and r (Phong, types 4, 6 and 7) or h
// (Blinn-Phong, type 5); none of the two where no highlight is drawn.
bool showsArrow(int renderingType, ProbeArrow arrow);

// Whether the marks show l towards each light that reaches the point, in the
// light's colour and lettered with its number (l1, l2, ...): with more than
// one light on, when one reaches. Otherwise, as with light 1 alone of any
// kind, the one l as it always was.
bool marksEachLightsArrow(const ProbeResult& probe);

// The marks' sizes at a text scale of 1 (picture_text.h's textScaleFor):
// the ring's radii about the point's place, in window pixels, and how long
// an arrow is, as a share of the point's distance from the eye.
constexpr float ringInnerRadius = 2.5f;
constexpr float ringOuterRadius = 4.0f;
constexpr float arrowLength = 0.16f;

// Where the side view and the legend stand: a box in a bottom corner of the
// picture, the left one unless the point lies in it.
struct MarkBox {
    float x0;
    float y0;
    float x1;
    float y1;
};

MarkBox probeLegendBox(const ProbeResult& probe, const Camera& cam, float aspect, int width, int height);

// Appends the marks of a probe of an object point to a picture width x
// height pixels drawn with the camera and the projection's aspect: the
// ring, which leaves the point's pixel and those next to it as drawn; the
// arrows, from the ring outward, each with its letter at its tip (one that
// points nearly at the eye or away from it, as v always does, has its
// letter beside the ring instead); and the box with the side view and the
// legend. The ring and the arrows follow the point as the camera moves.
void addProbeMarks(MarkTriangles& into, const ProbeResult& probe, const Camera& cam, float aspect, int width,
                   int height);
