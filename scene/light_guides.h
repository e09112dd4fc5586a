//  light_guides.h
//  What shows where each light is and reaches, over the picture: a
//  directional light's arrow along its direction at the top edge of the view,
//  a spot's cone as its outline, and a falloff's reach (where it drops below
//  1/256) as a faint wire sphere about the light; the lights' markers are the
//  frame's own (gl/frame_renderer.h). World-space lines and triangles; plain
//  C++: the GL layer draws them (gl/light_guides.h).
#pragma once

#include <array>
#include <cstddef>

#include "scene/camera.h"
#include "scene/lights.h"
#include "scene/math.h"

struct GuideVertex {
    Vec3 position;
    Vec3 color;
};

// Each cone and each reach's circle is cut into this many segments.
constexpr std::size_t guideCircleSegments = 32;
// A spot's outline: its lines from the apex and the rims of its inner and
// outer cones; a reach's: three great circles.
constexpr std::size_t coneLineVertices = 2 * (8 + 2 * guideCircleSegments);
constexpr std::size_t reachLineVertices = 2 * 3 * guideCircleSegments;
constexpr std::size_t guideLineCapacity = lightSlotCount * (coneLineVertices + reachLineVertices);
// A directional light's arrow: a shaft of two triangles and a head of one.
constexpr std::size_t guideArrowVertices = 9;
constexpr std::size_t guideTriangleCapacity = lightSlotCount * guideArrowVertices;

struct LightGuides {
    std::array<GuideVertex, guideLineCapacity> lines;  // pairs, each a segment
    std::size_t lineCount;
    std::array<GuideVertex, guideTriangleCapacity> triangles;  // the arrows, in front of everything
    std::size_t triangleCount;
};

// How long a spot's outline is drawn: to where its falloff drops below
// 1/256, but no farther than this.
constexpr float coneGuideLength = 3.0f;

// The guides of the lights that are on, for the view of this camera with
// the projection's aspect (width / height). Nothing for the lights the
// program starts with: light 1 alone, a point light without falloff, has
// only its marker.
LightGuides buildLightGuides(const LightSlots& lights, const Camera& cam, float aspect);
