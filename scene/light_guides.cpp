//  light_guides.cpp
//  Each light's guide as segments and triangles in the world.
#include "scene/light_guides.h"

#include <algorithm>
#include <cmath>

#include "scene/scene.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// A falloff's reach is faint: its colour taken most of the way to the
// picture's clear colour, so that it shows without covering what is behind.
constexpr float reachShare = 0.45f;
constexpr Vec3 behindReach{clearColor.red, clearColor.green, clearColor.blue};

// A directional light's arrow, as shares of the view's half height at the
// distance it is drawn at.
constexpr float arrowDistance = 4.0f;
constexpr float arrowHeightShare = 0.78f;  // how far up the view, from its middle
constexpr float arrowLengthShare = 0.3f;
constexpr float arrowShaftShare = 0.012f;
constexpr float arrowHeadShare = 0.045f;
constexpr float arrowHeadLengthShare = 0.08f;

void addLine(LightGuides& guides, Vec3 from, Vec3 to, Vec3 color) {
    guides.lines[guides.lineCount++] = {.position = from, .color = color};
    guides.lines[guides.lineCount++] = {.position = to, .color = color};
}

void addTriangle(LightGuides& guides, Vec3 a, Vec3 b, Vec3 c, Vec3 color) {
    for (const Vec3 corner : {a, b, c}) {
        guides.triangles[guides.triangleCount++] = {.position = corner, .color = color};
    }
}

// Two unit vectors square to a unit axis and to each other.
void squareTo(Vec3 axis, Vec3& u, Vec3& w) {
    const Vec3 other = std::fabs(axis.y) < 0.9f ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    u = normalize(cross(axis, other));
    w = cross(axis, u);
}

Vec3 onCircle(Vec3 centre, Vec3 u, Vec3 w, float radius, std::size_t segment) {
    const double angle = 2.0 * pi * static_cast<double>(segment) / static_cast<double>(guideCircleSegments);
    return centre + u * static_cast<float>(radius * std::cos(angle)) + w * static_cast<float>(radius * std::sin(angle));
}

void addCircle(LightGuides& guides, Vec3 centre, Vec3 u, Vec3 w, float radius, Vec3 color) {
    for (std::size_t segment = 0; segment < guideCircleSegments; ++segment) {
        addLine(guides, onCircle(centre, u, w, radius, segment), onCircle(centre, u, w, radius, segment + 1), color);
    }
}

float tangentOfDegrees(float degrees) {
    return static_cast<float>(std::tan(static_cast<double>(degrees) * pi / 180.0));
}

// The outer cone's eight lines from the apex and its rim, and the inner
// cone's rim, as far as the light reaches or coneGuideLength.
void addCone(LightGuides& guides, const Light& light) {
    const LightValues values = lightValues(light);
    const float length = std::min(falloffReach(light).value_or(coneGuideLength), coneGuideLength);
    Vec3 u{};
    Vec3 w{};
    squareTo(values.direction, u, w);
    const Vec3 rimCentre = light.position + values.direction * length;
    // A cone of 90 degrees is a plane: its outline stops at four times its length.
    const float outer = length * std::min(tangentOfDegrees(light.outerConeDegrees), 4.0f);
    const float inner = length * std::min(tangentOfDegrees(light.innerConeDegrees), 4.0f);
    for (std::size_t k = 0; k < 8; ++k) {
        addLine(guides, light.position, onCircle(rimCentre, u, w, outer, k * guideCircleSegments / 8), light.color);
    }
    addCircle(guides, rimCentre, u, w, outer, light.color);
    addCircle(guides, rimCentre, u, w, inner, light.color * 0.6f + behindReach * 0.4f);
}

void addReach(LightGuides& guides, const Light& light, float reach) {
    const Vec3 faint = light.color * reachShare + behindReach * (1.0f - reachShare);
    const Vec3 x{1.0f, 0.0f, 0.0f};
    const Vec3 y{0.0f, 1.0f, 0.0f};
    const Vec3 z{0.0f, 0.0f, 1.0f};
    addCircle(guides, light.position, x, y, reach, faint);
    addCircle(guides, light.position, y, z, reach, faint);
    addCircle(guides, light.position, z, x, reach, faint);
}

// The k-th directional light's arrow, along its direction, at the top of the
// view, each further to the right.
void addArrow(LightGuides& guides, const Light& light, const Camera& cam, float aspect, int k) {
    const float halfWidth = arrowDistance * tangentOfDegrees(cam.zoom * 0.5f);
    const float halfHeight = halfWidth / aspect;
    const float across = -0.75f + 0.2f * static_cast<float>(k);
    const Vec3 centre = cam.position + cam.front * arrowDistance + cam.up * (halfHeight * arrowHeightShare) +
                        cam.right * (halfWidth * across);
    const Vec3 direction = lightValues(light).direction;
    const float length = halfHeight * arrowLengthShare;
    const Vec3 tail = centre - direction * (length * 0.5f);
    const Vec3 tip = centre + direction * (length * 0.5f);
    const Vec3 headBase = tip - direction * (halfHeight * arrowHeadLengthShare);
    Vec3 side = cross(direction, cam.front);
    side = dot(side, side) < 1e-6f ? cam.right : normalize(side);
    const Vec3 shaft = side * (halfHeight * arrowShaftShare);
    const Vec3 head = side * (halfHeight * arrowHeadShare);
    addTriangle(guides, tail - shaft, tail + shaft, headBase + shaft, light.color);
    addTriangle(guides, tail - shaft, headBase + shaft, headBase - shaft, light.color);
    addTriangle(guides, headBase - head, headBase + head, tip, light.color);
}

}  // namespace

LightGuides buildLightGuides(const LightSlots& lights, const Camera& cam, float aspect) {
    LightGuides guides{};
    int directional = 0;
    for (const Light& light : lights) {
        if (!light.on) {
            continue;
        }
        if (light.kind == LightKind::Directional) {
            addArrow(guides, light, cam, aspect, directional++);
            continue;
        }
        if (light.kind == LightKind::Spot) {
            addCone(guides, light);
        }
        const std::optional<float> reach = falloffReach(light);
        if (reach && *reach > 0.0f) {
            addReach(guides, light, *reach);
        }
    }
    return guides;
}
