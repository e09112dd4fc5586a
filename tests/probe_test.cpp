//  probe_test.cpp
//  The probe's plain side: the ray through a pixel, what it meets (nearest
//  first, within the view's depth, the normal turned to the eye, the corners'
//  colours blended), and the arrows built at the point.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"
#include "tests/math_expectations.h"

namespace {

// The unit quad in the plane z = 0, corners red, green, blue, yellow, as two
// triangles sharing the diagonal from corner 1 to corner 3.
const std::vector<SurfaceTriangle> quad = {
    {{{0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}},
     {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
    {{{0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}},
     {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}},
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
};

// Object 3 at `place`, the other nine far behind the eye; the marker, when
// drawn, at `marker`.
ProbeScene sceneWithOneQuad(Vec3 place, Vec3 eye, Vec3 front, bool markerDrawn = false, Vec3 marker = {}) {
    ProbeScene scene{.objectMesh = quad,
                     .smoothObjects = false,
                     .markerMesh = quad,
                     .objectModels = {},
                     .markerDrawn = markerDrawn,
                     .markerModel = applyTranslation(marker, makeIdentity()),
                     .eye = eye,
                     .front = front};
    for (unsigned int i = 0; i < objectCount; ++i) {
        scene.objectModels[i] = applyTranslation(i == 3 ? place : Vec3{0.0f, 0.0f, 1000.0f}, makeIdentity());
    }
    return scene;
}

TEST(ProbeTest, RayThroughAPixelCentreFollowsTheFieldOfView) {
    const Camera cam = makeStartCamera();
    const double halfWidth = std::tan(22.5 * M_PI / 180.0);
    // The ray's slopes across and up the view, in the camera's own basis.
    const auto across = [&cam](const Ray& ray) {
        return dot(ray.direction, cam.right) / dot(ray.direction, cam.front);
    };
    const auto upward = [&cam](const Ray& ray) { return dot(ray.direction, cam.up) / dot(ray.direction, cam.front); };
    // The middle of an 800 x 600 picture lies between four pixels; the
    // pixel right of and below it is half a pixel off the axis each way.
    const Ray middle = rayThroughPixel(cam, 800.0f / 600.0f, 800, 600, {400, 300});
    expectVecNear(middle.origin, cam.position, 0.0);
    EXPECT_NEAR(across(middle), 0.5 / 400.0 * halfWidth, 1e-6);
    EXPECT_NEAR(upward(middle), -0.5 / 400.0 * halfWidth, 1e-6);
    // The leftmost column's centre: half a pixel inside the half field of view.
    const Ray left = rayThroughPixel(cam, 800.0f / 600.0f, 800, 600, {0, 300});
    EXPECT_NEAR(across(left), -(399.5 / 400.0) * halfWidth, 1e-5);
    EXPECT_NEAR(std::sqrt(dot(left.direction, left.direction)), 1.0f, 1e-6);
    // The top row's centre, the aspect taken in: 3/4 of the width's slope.
    const Ray top = rayThroughPixel(cam, 800.0f / 600.0f, 800, 600, {400, 0});
    EXPECT_NEAR(upward(top), (299.5 / 300.0) * 0.75 * halfWidth, 1e-5);
}

TEST(ProbeTest, FindsTheQuadItsPointNormalAndBlendedColour) {
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    const ProbeScene scene = sceneWithOneQuad({0.0f, 0.0f, 0.0f}, eye, {0.0f, 0.0f, -1.0f});
    struct Row {
        const char* name;
        Vec3 through;  // a point of the quad the ray is aimed at
        Vec3 color;
    };
    // clang-format off
    const Row rows[] = {
        {"the middle, on the shared diagonal",  { 0.0f,   0.0f,  0.0f}, {0.5f,  1.0f,  0.0f}},
        {"near the red corner",                 { 0.45f,  0.45f, 0.0f}, {0.95f, 0.1f,  0.0f}},
        {"near the blue corner",                {-0.45f, -0.45f, 0.0f}, {0.05f, 0.1f,  0.9f}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SurfaceHit hit = findSurface({.origin = eye, .direction = normalize(row.through - eye)}, scene);
        ASSERT_EQ(hit.target, ProbeTarget::Object);
        EXPECT_EQ(hit.object, 3u);
        expectVecNear(hit.position, row.through, 1e-5);
        expectVecNear(hit.normal, {0.0f, 0.0f, 1.0f}, 1e-6);
        expectVecNear(hit.vertexColor, row.color, 1e-5);
    }
    const SurfaceHit missed = findSurface({.origin = eye, .direction = normalize(Vec3{0.7f, 0.0f, 0.0f} - eye)}, scene);
    EXPECT_EQ(missed.target, ProbeTarget::Background);
}

TEST(ProbeTest, TheNormalIsTurnedToTheEyeAsTheVertexStageTurnsIt) {
    const Vec3 eye{0.0f, 0.0f, -5.0f};
    const ProbeScene scene = sceneWithOneQuad({0.0f, 0.0f, 0.0f}, eye, {0.0f, 0.0f, 1.0f});
    const SurfaceHit hit = findSurface({.origin = eye, .direction = {0.0f, 0.0f, 1.0f}}, scene);
    ASSERT_EQ(hit.target, ProbeTarget::Object);
    expectVecNear(hit.normal, {0.0f, 0.0f, -1.0f}, 1e-6);
}

TEST(ProbeTest, OnlyWhatLiesBetweenTheNearAndFarPlanesIsMet) {
    const Vec3 front{0.0f, 0.0f, -1.0f};
    for (const float distance : {0.05f, 100.5f}) {
        SCOPED_TRACE(distance);
        const Vec3 eye{0.0f, 0.0f, distance};
        const SurfaceHit hit = findSurface({.origin = eye, .direction = front}, sceneWithOneQuad({}, eye, front));
        EXPECT_EQ(hit.target, ProbeTarget::Background);
    }
}

TEST(ProbeTest, TheNearestSurfaceWinsTheMarkerAmongThem) {
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    const Vec3 front{0.0f, 0.0f, -1.0f};
    const Ray ray{.origin = eye, .direction = front};
    EXPECT_EQ(findSurface(ray, sceneWithOneQuad({}, eye, front, true, {0.0f, 0.0f, 2.0f})).target,
              ProbeTarget::LightMarker);
    EXPECT_EQ(findSurface(ray, sceneWithOneQuad({}, eye, front, true, {0.0f, 0.0f, -2.0f})).target,
              ProbeTarget::Object);
    EXPECT_EQ(findSurface(ray, sceneWithOneQuad({}, eye, front, false, {0.0f, 0.0f, 2.0f})).target,
              ProbeTarget::Object);
}

TEST(ProbeTest, ArrowsOfEachTypeStartAtThePointAndStayShort) {
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    LightingTerms terms{};
    terms.normal = {0.0f, 0.0f, 1.0f};
    terms.toLight = normalize({1.0f, 1.0f, 1.0f});
    terms.toEye = {0.0f, 0.0f, 1.0f};
    terms.reflected = normalize({-1.0f, -1.0f, 1.0f});
    terms.halfway = normalize({0.5f, 0.5f, 1.5f});
    struct Row {
        int type;
        std::size_t arrows;
    };
    for (const Row row : {Row{1, 3}, Row{3, 3}, Row{4, 4}, Row{5, 4}, Row{7, 4}}) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        const ProbeResult probe{.pixel = {400, 300},
                                .hit = {.target = ProbeTarget::Object,
                                        .object = 0,
                                        .position = {0.0f, 0.0f, 0.0f},
                                        .normal = terms.normal,
                                        .vertexColor = {}},
                                .renderingType = row.type,
                                .terms = terms,
                                .linearLight = std::nullopt,
                                .onScreen = {}};
        const ProbeMarks marks = buildProbeMarks(probe, eye);
        EXPECT_EQ(marks.count, row.arrows * verticesPerArrow + 6);
        for (std::size_t i = 0; i < marks.count; ++i) {
            const Vec3 p = marks.vertices[i].position;
            // 0.12 of the eye's distance of 5, and no further.
            EXPECT_LE(std::sqrt(dot(p, p)), 0.6f + 1e-4f);
        }
        // The fourth arrow is r for Phong and h for Blinn-Phong.
        EXPECT_EQ(showsArrow(row.type, ProbeArrow::Reflected), row.type == 4 || row.type == 7);
        EXPECT_EQ(showsArrow(row.type, ProbeArrow::Halfway), row.type == 5);
        // Each arrow's tip lies along its vector.
        const Vec3 tip = marks.vertices[verticesPerArrow - 1].position;
        expectVecNear(tip, terms.normal * 0.6f, 1e-5);
    }
}

}  // namespace
