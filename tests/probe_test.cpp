//  probe_test.cpp
//  The probe's plain side: the ray through a pixel and a point's place in the
//  picture, what the ray meets (nearest first, within the view's depth, the
//  normal turned to the eye, the corners' colours blended, the triangle's
//  corners), and the marks drawn for it: the ring that leaves the pixel be,
//  the arrows, the side view and the legend.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "scene/picture_text.h"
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

// The window place of a point is where the ray through that pixel's
// centre comes from.
TEST(ProbeTest, APointsPlaceInThePictureIsThePixelWhoseRayMeetsIt) {
    Camera cam = makeStartCamera();
    applyMouseLook(cam, 120.0f, -40.0f);
    for (const ProbedPixel pixel :
         {ProbedPixel{0, 0}, ProbedPixel{400, 300}, ProbedPixel{799, 599}, ProbedPixel{13, 580}}) {
        SCOPED_TRACE(std::to_string(pixel.x) + "," + std::to_string(pixel.y));
        const Ray ray = rayThroughPixel(cam, 800.0f / 600.0f, 800, 600, pixel);
        const std::optional<PicturePlace> place =
            picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, ray.origin + ray.direction * 7.0f);
        ASSERT_TRUE(place);
        EXPECT_NEAR(place->x, static_cast<float>(pixel.x) + 0.5f, 1e-3);
        EXPECT_NEAR(place->y, static_cast<float>(pixel.y) + 0.5f, 1e-3);
    }
    EXPECT_FALSE(picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, cam.position - cam.front));
}

// A probe of a point in front of the start camera, its vectors as given.
ProbeResult probeAt(Vec3 point, int renderingType, Vec3 toLight) {
    const Camera cam = makeStartCamera();
    ProbeResult probe{};
    probe.hit.target = ProbeTarget::Object;
    probe.hit.position = point;
    probe.hit.normal = normalize({0.2f, 0.1f, 1.0f});
    probe.settings.lighting.renderingType = renderingType;
    probe.terms.normal = probe.hit.normal;
    probe.terms.toLight = normalize(toLight);
    probe.terms.toEye = normalize(cam.position - point);
    probe.terms.reflected =
        normalize(probe.terms.normal * (2.0f * dot(probe.terms.normal, probe.terms.toLight)) - probe.terms.toLight);
    probe.terms.halfway = normalize(probe.terms.toLight + probe.terms.toEye);
    const std::optional<PicturePlace> place = picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, point);
    probe.pixel = {static_cast<int>(place->x), static_cast<int>(place->y)};
    return probe;
}

struct Flat {
    float x;
    float y;
};

// Whether a place lies inside a triangle of the marks, edges included.
bool covers(const MarkVertex& a, const MarkVertex& b, const MarkVertex& c, Flat p) {
    const auto side = [p](const MarkVertex& u, const MarkVertex& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float ab = side(a, b);
    const float bc = side(b, c);
    const float ca = side(c, a);
    return (ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f);
}

bool sameColor(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

MarkTriangles marksOf(const ProbeResult& probe) {
    MarkTriangles marks;
    addProbeMarks(marks, probe, makeStartCamera(), 800.0f / 600.0f, 800, 600);
    return marks;
}

// The ring marks the point and leaves it be: no triangle of the marks
// covers the probed pixel or the pixels around it, whichever way the
// arrows point.
TEST(ProbeTest, TheMarksLeaveTheProbedPixelAndThoseAroundItAsDrawn) {
    for (const Vec3 toLight :
         {Vec3{1.0f, 1.0f, 1.0f}, Vec3{-1.0f, 0.2f, 0.3f}, Vec3{0.0f, -1.0f, 0.1f}, Vec3{0.1f, 0.1f, 1.0f}}) {
        for (const Vec3 point : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{-1.5f, -1.0f, 0.0f}}) {
            SCOPED_TRACE(testing::Message() << "l " << toLight.x << " " << toLight.y << ", at " << point.x);
            const ProbeResult probe = probeAt(point, 4, toLight);
            const MarkTriangles marks = marksOf(probe);
            ASSERT_EQ(marks.size() % 3, 0u);
            const std::optional<PicturePlace> place =
                picturePlaceOf(makeStartCamera(), 800.0f / 600.0f, 800, 600, point);
            for (float dx = -1.5f; dx <= 1.5f; dx += 0.5f) {
                for (float dy = -1.5f; dy <= 1.5f; dy += 0.5f) {
                    const Flat p{place->x + dx, place->y + dy};
                    for (std::size_t t = 0; t < marks.size(); t += 3) {
                        ASSERT_FALSE(covers(marks[t], marks[t + 1], marks[t + 2], p))
                            << "triangle " << t / 3 << " covers " << p.x << "," << p.y;
                    }
                }
            }
        }
    }
}

// Each arrow runs from outside the ring along its vector as the camera sees
// it, long enough to read: about 0.16 of the point's distance across the
// view, some 150 pixels at 800 by 600.
TEST(ProbeTest, EachArrowRunsFromTheRingAlongItsVectorAsTheCameraSeesIt) {
    const Camera cam = makeStartCamera();
    const ProbeResult probe = probeAt({0.0f, 0.0f, 0.0f}, 4, {1.0f, 1.0f, 0.2f});
    const MarkTriangles marks = marksOf(probe);
    const MarkBox box = probeLegendBox(probe, cam, 800.0f / 600.0f, 800, 600);
    const PicturePlace point = *picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, probe.hit.position);
    // The ring with its outline, a font pixel wide.
    const float ringOuter = (ringOuterRadius + 1.0f) * textScaleFor(600);
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (note.arrow == ProbeArrow::ToEye || !showsArrow(4, note.arrow)) {
            continue;
        }
        SCOPED_TRACE(note.name);
        const Vec3 direction = note.arrow == ProbeArrow::Normal    ? probe.terms.normal
                               : note.arrow == ProbeArrow::ToLight ? probe.terms.toLight
                                                                   : probe.terms.reflected;
        const PicturePlace tip = *picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, direction * (arrowLength * 5.0f));
        const Flat expected{tip.x - point.x, tip.y - point.y};
        // Its corners in its colour outside the legend's box: the arrow and its letter.
        float farthest = 0.0f;
        float nearest = 1e9f;
        Flat farthestAt{};
        for (const MarkVertex& v : marks) {
            const bool inBox = v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1;
            if (inBox || !sameColor(v.color, note.color)) {
                continue;
            }
            const float away = std::hypot(v.x - point.x, v.y - point.y);
            if (away <= ringOuter) {
                continue;  // the ring itself, as white as n
            }
            nearest = std::min(nearest, away);
            if (away > farthest) {
                farthest = away;
                farthestAt = {v.x - point.x, v.y - point.y};
            }
        }
        const float length = std::hypot(expected.x, expected.y);
        // The letter stands past the tip, on the arrow's line.
        EXPECT_GT(farthest, length);
        EXPECT_LT(farthest, length + 20.0f);
        EXPECT_GT((farthestAt.x * expected.x + farthestAt.y * expected.y) / (farthest * length), 0.97f);
        EXPECT_GT(nearest, ringOuter + textScaleFor(600));
    }
    const float across = std::hypot(
        picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, Vec3{arrowLength * 5.0f, 0.0f, 0.0f})->x - point.x, 0.0f);
    EXPECT_GT(across, 140.0f);
}

// The legend and the side view stand in the bottom left corner, or the
// right one when the point lies there; in the side view v has its arrow.
TEST(ProbeTest, TheSideViewAndTheLegendStandInACornerAwayFromThePoint) {
    const Camera cam = makeStartCamera();
    const Vec3 toEyeColor = probeArrowNotes[static_cast<std::size_t>(ProbeArrow::ToEye)].color;
    for (const Vec3 point : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{-1.7f, -1.2f, 0.0f}}) {
        SCOPED_TRACE(point.x);
        const ProbeResult probe = probeAt(point, 5, {1.0f, 1.0f, 1.0f});
        const MarkBox box = probeLegendBox(probe, cam, 800.0f / 600.0f, 800, 600);
        const PicturePlace place = *picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, point);
        EXPECT_GT(box.y1, 580.0f);
        EXPECT_LE(box.y1, 600.0f);
        EXPECT_GT(box.x1 - box.x0, 100.0f);
        EXPECT_GT(box.y1 - box.y0, 150.0f);
        const bool inBox = place.x >= box.x0 && place.x <= box.x1 && place.y >= box.y0 && place.y <= box.y1;
        EXPECT_FALSE(inBox);
        EXPECT_EQ(box.x0<400.0f, place.x> 200.0f) << "left unless the point is there";
        // v's colour inside the box: its arrow in the side view, and its legend line.
        float highest = box.y1;
        float lowest = box.y0;
        for (const MarkVertex& v : marksOf(probe)) {
            if (sameColor(v.color, toEyeColor) && v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1) {
                highest = std::min(highest, v.y);
                lowest = std::max(lowest, v.y);
            }
        }
        EXPECT_GT(lowest - highest, 40.0f);
    }
}

// The probe of probeAt lit by the lights given, each on with its l and
// colour, and reaching the point where said.
struct ProbedLight {
    int number;
    Vec3 toLight;
    Vec3 color;
    bool reaches;
};

ProbeResult probeWithLights(Vec3 point, int renderingType, std::initializer_list<ProbedLight> lights) {
    ProbeResult probe = probeAt(point, renderingType, lights.begin()->toLight);
    probe.severalLights = true;
    probe.settings.lights = lightsAtStart();
    for (const ProbedLight& light : lights) {
        const auto index = static_cast<std::size_t>(light.number - 1);
        probe.settings.lights[index].on = true;
        LightTerms& terms = probe.lights.lights[index];
        terms.on = true;
        terms.toLight = normalize(light.toLight);
        terms.color = light.color;
        terms.reaches = light.reaches;
    }
    return probe;
}

// How far from the point, and in which direction, the marks of a colour
// reach outside the legend's box: an arrow's tip and its letter.
struct Reach {
    float farthest = 0.0f;
    Flat at{};
};

Reach reachOfColor(const MarkTriangles& marks, const MarkBox& box, PicturePlace point, Vec3 color) {
    Reach reach;
    for (const MarkVertex& v : marks) {
        const bool inBox = v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1;
        const float away = std::hypot(v.x - point.x, v.y - point.y);
        if (!inBox && sameColor(v.color, color) && away > reach.farthest) {
            reach = {away, {v.x - point.x, v.y - point.y}};
        }
    }
    return reach;
}

bool colorInBox(const MarkTriangles& marks, const MarkBox& box, Vec3 color) {
    return std::any_of(marks.begin(), marks.end(), [&](const MarkVertex& v) {
        return sameColor(v.color, color) && v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1;
    });
}

// With several lights the marks draw l towards each light that reaches the
// point, in the light's colour, at the point, in the side view and in the
// legend; none for a light that does not reach, and no l of the one light's
// colour.
TEST(ProbeTest, WithSeveralLightsEachReachingLightHasItsLInItsColour) {
    const Camera cam = makeStartCamera();
    const Vec3 amber{1.0f, 0.6f, 0.3f};
    const Vec3 blue{0.35f, 0.6f, 1.0f};
    const Vec3 green{0.5f, 1.0f, 0.45f};
    const ProbeResult probe = probeWithLights({0.0f, 0.0f, 0.0f}, 4,
                                              {{1, {1.0f, 1.0f, 0.2f}, amber, true},
                                               {3, {-1.0f, 0.3f, 0.4f}, blue, true},
                                               {5, {0.0f, -1.0f, 0.3f}, green, false}});
    ASSERT_TRUE(marksEachLightsArrow(probe));
    const MarkTriangles marks = marksOf(probe);
    const MarkBox box = probeLegendBox(probe, cam, 800.0f / 600.0f, 800, 600);
    const PicturePlace point = *picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, probe.hit.position);
    for (const ProbedLight& light :
         {ProbedLight{1, {1.0f, 1.0f, 0.2f}, amber, true}, ProbedLight{3, {-1.0f, 0.3f, 0.4f}, blue, true}}) {
        SCOPED_TRACE(light.number);
        const PicturePlace tip =
            *picturePlaceOf(cam, 800.0f / 600.0f, 800, 600, normalize(light.toLight) * (arrowLength * 5.0f));
        const Flat expected{tip.x - point.x, tip.y - point.y};
        const float length = std::hypot(expected.x, expected.y);
        const Reach reach = reachOfColor(marks, box, point, light.color);
        // Past the tip, on the arrow's line: its letter, a plate wider than one glyph's.
        EXPECT_GT(reach.farthest, length);
        EXPECT_LT(reach.farthest, length + 25.0f);
        EXPECT_GT((reach.at.x * expected.x + reach.at.y * expected.y) / (reach.farthest * length), 0.97f);
        EXPECT_TRUE(colorInBox(marks, box, light.color)) << "the side view's arrow and the legend's letters";
    }
    EXPECT_EQ(reachOfColor(marks, box, point, green).farthest, 0.0f) << "light 5 does not reach";
    EXPECT_FALSE(colorInBox(marks, box, green));
    const Vec3 oneLight = probeArrowNotes[static_cast<std::size_t>(ProbeArrow::ToLight)].color;
    EXPECT_FALSE(
        std::any_of(marks.begin(), marks.end(), [&](const MarkVertex& v) { return sameColor(v.color, oneLight); }));
}

// Light 1 alone, with falloff or of another kind, keeps the marks as they
// always were: the one l in its own colour; so do several lights of which
// none reaches the point.
TEST(ProbeTest, LightOneAloneKeepsTheMarksAsTheyWere) {
    const Vec3 toLight{1.0f, 1.0f, 0.2f};
    const MarkTriangles asTheyWere = marksOf(probeAt({0.0f, 0.0f, 0.0f}, 5, toLight));
    const ProbeResult alone = probeWithLights({0.0f, 0.0f, 0.0f}, 5, {{1, toLight, {1.0f, 0.6f, 0.3f}, true}});
    const ProbeResult noneReaches = probeWithLights(
        {0.0f, 0.0f, 0.0f}, 5, {{1, toLight, {1.0f, 0.6f, 0.3f}, false}, {2, toLight, {0.35f, 0.6f, 1.0f}, false}});
    for (const ProbeResult& probe : {alone, noneReaches}) {
        EXPECT_FALSE(marksEachLightsArrow(probe));
        const MarkTriangles marks = marksOf(probe);
        ASSERT_EQ(marks.size(), asTheyWere.size());
        for (std::size_t k = 0; k < marks.size(); ++k) {
            ASSERT_EQ(marks[k].x, asTheyWere[k].x) << k;
            ASSERT_EQ(marks[k].y, asTheyWere[k].y) << k;
            ASSERT_TRUE(sameColor(marks[k].color, asTheyWere[k].color)) << k;
        }
    }
}

// r for Phong, h for Blinn-Phong, neither without a highlight.
TEST(ProbeTest, EachTypeShowsTheArrowsOfItsFormula) {
    for (const int type : {1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(showsArrow(type, ProbeArrow::Normal));
        EXPECT_TRUE(showsArrow(type, ProbeArrow::ToLight));
        EXPECT_TRUE(showsArrow(type, ProbeArrow::ToEye));
        EXPECT_EQ(showsArrow(type, ProbeArrow::Reflected), type == 4 || type == 6 || type == 7);
        EXPECT_EQ(showsArrow(type, ProbeArrow::Halfway), type == 5);
    }
}

}  // namespace
