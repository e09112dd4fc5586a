//  probe_arrows.h
//  The arrows drawn at a probed point, one for each vector of its lighting,
//  with the small square that marks the point, as world-space triangles; and
//  their legend. Plain C++: the GL layer draws them (gl/probe_marks.h).
#pragma once

#include <array>
#include <cstddef>

#include "scene/math.h"
#include "scene/ray_hit.h"

// The vectors the arrows show, each in its own colour (the panel's legend).
enum class ProbeArrow { Normal, ToLight, ToEye, Reflected, Halfway };

struct ProbeArrowNote {
    ProbeArrow arrow;
    const char* name;  // n, l, v, r, h
    const char* what;
    Vec3 color;
};

constexpr std::size_t probeArrowCount = 5;
extern const ProbeArrowNote probeArrowNotes[probeArrowCount];

// The arrows a type shows: n, l and v, and r (Phong, types 4, 6 and 7) or h
// (Blinn-Phong, type 5); none of the two where no highlight is drawn.
bool showsArrow(int renderingType, ProbeArrow arrow);

struct MarkVertex {
    Vec3 position;
    Vec3 color;
};

// Each arrow is a flat shaft of two triangles and a head of one, turned to
// the eye; the point is marked by a small square of two triangles.
constexpr std::size_t verticesPerArrow = 9;
// With several lights, l is drawn once for each light that reaches the point.
constexpr std::size_t probeMarkVertexCapacity = (probeArrowCount - 1 + lightSlotCount) * verticesPerArrow + 6;

struct ProbeMarks {
    std::array<MarkVertex, probeMarkVertexCapacity> vertices;
    std::size_t count;  // the first count vertices are drawn, as triangles
};

// The arrows and the mark of a probed object point, as seen from eye. Their
// size follows the point's distance from the eye, so they keep about the
// same size on screen near and far.
ProbeMarks buildProbeMarks(const ProbeResult& probe, Vec3 eye);
