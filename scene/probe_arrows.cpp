//  probe_arrows.cpp
//  The arrows drawn at a probed point, and their legend.
#include "scene/probe_arrows.h"

#include <cmath>

// clang-format off
const ProbeArrowNote probeArrowNotes[probeArrowCount] = {
//   arrow                   name  what                                    colour
    {ProbeArrow::Normal,     "n",  "the surface normal",                   {1.0f,  0.92f, 0.15f}},
    {ProbeArrow::ToLight,    "l",  "towards the light",                    {0.25f, 1.0f,  0.3f}},
    {ProbeArrow::ToEye,      "v",  "towards the eye",                      {0.2f,  0.8f,  1.0f}},
    {ProbeArrow::Reflected,  "r",  "the light mirrored about n (Phong)",   {1.0f,  0.3f,  0.9f}},
    {ProbeArrow::Halfway,    "h",  "halfway between l and v (Blinn-Phong)", {1.0f,  0.3f,  0.9f}},
};
// clang-format on

bool showsArrow(int renderingType, ProbeArrow arrow) {
    switch (arrow) {
        case ProbeArrow::Reflected:
            return renderingType >= 4 && !usesHalfVector(renderingType);
        case ProbeArrow::Halfway:
            return usesHalfVector(renderingType);
        default:
            return true;
    }
}

namespace {

// Lengths as shares of the point's distance from the eye.
constexpr float arrowLength = 0.12f;
constexpr float shaftHalfWidth = 0.0022f;
constexpr float headLength = 0.025f;
constexpr float headHalfWidth = 0.009f;
constexpr float markHalfSize = 0.006f;

Vec3 directionOf(const LightingTerms& terms, ProbeArrow arrow) {
    switch (arrow) {
        case ProbeArrow::Normal:
            return terms.normal;
        case ProbeArrow::ToLight:
            return terms.toLight;
        case ProbeArrow::ToEye:
            return terms.toEye;
        case ProbeArrow::Reflected:
            return terms.reflected;
        case ProbeArrow::Halfway:
            return terms.halfway;
    }
    return terms.normal;
}

// A unit vector across the arrow as the eye sees it; an arrow pointing at the
// eye (v always does) takes any side square to it.
Vec3 acrossArrow(Vec3 direction, Vec3 toEye) {
    Vec3 side = cross(direction, toEye);
    if (dot(side, side) < 1e-6f) {
        side = cross(direction, std::fabs(direction.y) < 0.9f ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f});
    }
    return normalize(side);
}

// One arrow from the point along a unit direction, as two triangles of
// shaft and one of head.
void addArrow(ProbeMarks& marks, Vec3 at, Vec3 direction, Vec3 color, float scale, Vec3 unitToEye) {
    const auto add = [&marks](Vec3 position, Vec3 c) {
        marks.vertices[marks.count++] = {.position = position, .color = c};
    };
    const Vec3 side = acrossArrow(direction, unitToEye);
    const Vec3 shaftEnd = at + direction * (scale * (arrowLength - headLength));
    const Vec3 tip = at + direction * (scale * arrowLength);
    const Vec3 shaft = side * (scale * shaftHalfWidth);
    const Vec3 head = side * (scale * headHalfWidth);
    add(at - shaft, color);
    add(at + shaft, color);
    add(shaftEnd + shaft, color);
    add(at - shaft, color);
    add(shaftEnd + shaft, color);
    add(shaftEnd - shaft, color);
    add(shaftEnd - head, color);
    add(shaftEnd + head, color);
    add(tip, color);
}

// With several lights, an l arrow for each light that reaches the point, in
// that light's colour, in place of the one green l.
void addLightArrows(ProbeMarks& marks, const ProbeResult& probe, float scale, Vec3 unitToEye) {
    for (const LightTerms& light : probe.lights.lights) {
        if (light.reaches) {
            addArrow(marks, probe.hit.position, light.toLight, light.color, scale, unitToEye);
        }
    }
}

}  // namespace

ProbeMarks buildProbeMarks(const ProbeResult& probe, Vec3 eye) {
    ProbeMarks marks{};
    const Vec3 at = probe.hit.position;
    const Vec3 toEye = eye - at;
    const float scale = std::sqrt(dot(toEye, toEye));
    const Vec3 unitToEye = toEye * (1.0f / scale);
    const auto add = [&marks](Vec3 position, Vec3 color) {
        marks.vertices[marks.count++] = {.position = position, .color = color};
    };
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (!showsArrow(probe.renderingType, note.arrow)) {
            continue;
        }
        if (note.arrow == ProbeArrow::ToLight && probe.severalLights) {
            addLightArrows(marks, probe, scale, unitToEye);
            continue;
        }
        addArrow(marks, at, directionOf(probe.terms, note.arrow), note.color, scale, unitToEye);
    }
    // The point itself: a small white square across the line of sight.
    const Vec3 markSide = acrossArrow(unitToEye, unitToEye) * (scale * markHalfSize);
    const Vec3 markUp = normalize(cross(unitToEye, markSide)) * (scale * markHalfSize);
    const Vec3 white{1.0f, 1.0f, 1.0f};
    add(at - markSide - markUp, white);
    add(at + markSide - markUp, white);
    add(at + markSide + markUp, white);
    add(at - markSide - markUp, white);
    add(at + markSide + markUp, white);
    add(at - markSide + markUp, white);
    return marks;
}
