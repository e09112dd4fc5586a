//  camera_test.cpp
//  The camera's start state, mouse look with its pitch limit, movement along
//  the basis and the zoom limits, against values worked out independently.
#include <cmath>

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "tests/math_expectations.h"

namespace {

constexpr double pi = 3.14159265358979323846;
// Slightly less than 3 pi / 2 (4.712389), so the start view is about 0.0004 radians off the -z
// axis.
constexpr float startYaw = 4.712f;
// About two units in the last place of a component near 1.
constexpr double basisRounding = 2.5e-7;

// Each product is taken in double, so the float components add no rounding of their own to the
// length.
double lengthOf(Vec3 v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

// front, right and up as the yaw and pitch give them, worked out in double.
struct Basis {
    Vec3 front, right, up;
};

// Yaw turns from +x towards +z and pitch lifts towards +y: at yaw 0 and pitch 0, front is +x,
// right is +z and up is +y. Right does not depend on pitch, and up equals right cross front.
Basis expectedBasis(double yaw, double pitch) {
    const Vec3 front{float(std::cos(yaw) * std::cos(pitch)), float(std::sin(pitch)),
                     float(std::sin(yaw) * std::cos(pitch))};
    const Vec3 right{float(-std::sin(yaw)), 0.0f, float(std::cos(yaw))};
    const Vec3 up{float(-std::cos(yaw) * std::sin(pitch)), float(std::cos(pitch)),
                  float(-std::sin(yaw) * std::sin(pitch))};
    return {front, right, up};
}

void expectBasisNear(const Camera& cam, double yaw, double pitch, double tolerance) {
    const Basis expected = expectedBasis(yaw, pitch);
    {
        // The braces end each trace with its check, so a failure names only the vector it belongs
        // to.
        SCOPED_TRACE("front");
        expectVecNear(cam.front, expected.front, tolerance);
    }
    {
        SCOPED_TRACE("right");
        expectVecNear(cam.right, expected.right, tolerance);
    }
    {
        SCOPED_TRACE("up");
        expectVecNear(cam.up, expected.up, tolerance);
    }
}

TEST(CameraTest, StartsWithItsStartValuesAndBasis) {
    const Camera camera = makeStartCamera();
    expectVecEq(camera.position, {0, 0, 5});
    expectVecEq(camera.worldUp, {0, 1, 0});
    EXPECT_EQ(bitsOf(camera.yaw), bitsOf(startYaw));
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(camera.movementSpeed, 2.5f);
    // The float nearest to pi / 1800, a tenth of a degree.
    EXPECT_EQ(bitsOf(camera.mouseSensitivity), bitsOf(static_cast<float>(pi / 1800)));
    EXPECT_EQ(camera.zoom, 45.0f);

    expectBasisNear(camera, startYaw, 0.0, basisRounding);
    // Looking down -z, a hair towards -x; right is +x, a hair towards -z.
    EXPECT_LT(camera.front.x, 0.0f);
    // The x component is cos(4.712), about -0.00039, so the bounds accept the small offset but not
    // a larger turn.
    EXPECT_GT(camera.front.x, -1e-3f);
    EXPECT_LT(camera.right.z, 0.0f);
    EXPECT_GT(camera.right.z, -1e-3f);
    // At pitch 0 the sine is exactly 0 and the cosine exactly 1, so up needs no tolerance.
    expectVecEq(camera.up, {0, 1, 0});
}

TEST(CameraTest, MouseLookTurnsAndLimitsPitch) {
    // Written out rather than taken from pitchLimit, so that changing the constant shows up here.
    // One unit of travel is pi / 1800 radians: 889 units give 1.5516, still below the limit, and
    // 890 give 1.5533, just past it.
    const float limit = 1.553f;
    struct Case {
        const char* name;
        float yoffset;
        double expectedPitch;
        bool clamped;
    };
    const Case cases[] = {
        {"small look up", 100.0f, 100 * pi / 1800, false},
        {"small look down", -100.0f, -100 * pi / 1800, false},
        {"up to just under the limit", 889.0f, 889 * pi / 1800, false},
        {"just past the limit", 890.0f, limit, true},
        {"far past the limit", 5000.0f, limit, true},
        {"just past the lower limit", -890.0f, -limit, true},
        {"far past the lower limit", -5000.0f, -limit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new camera for each case, since mouse travel adds up from call to call.
        Camera cam = makeStartCamera();
        applyMouseLook(cam, 0.0f, c.yoffset);
        // A limited pitch must be the limit itself, bit for bit; an unlimited one comes from float
        // arithmetic and gets a tolerance.
        if (c.clamped) {
            EXPECT_EQ(bitsOf(cam.pitch), bitsOf(static_cast<float>(c.expectedPitch)));
        } else {
            EXPECT_NEAR(cam.pitch, c.expectedPitch, 1e-6);
        }
        EXPECT_EQ(bitsOf(cam.yaw), bitsOf(startYaw));
        // Within a few units in the last place of the float angles used.
        expectBasisNear(cam, cam.yaw, cam.pitch, 1e-6);
        // At the limit front still has a horizontal part, so right stays put.
        expectVecNear(cam.right, makeStartCamera().right, 1e-6);
    }
}

TEST(CameraTest, PitchLeavesTheLimitOnTheWayBack) {
    Camera cam = makeStartCamera();
    // Each call is worth 1.047 radians, so the two together would reach 2.094 without the limit.
    applyMouseLook(cam, 0.0f, 600.0f);
    applyMouseLook(cam, 0.0f, 600.0f);
    EXPECT_EQ(cam.pitch, pitchLimit);
    // One unit back must show at once. If the excess travel were stored, the pitch would stay at
    // the limit until about 310 units had been undone.
    applyMouseLook(cam, 0.0f, -1.0f);
    EXPECT_NEAR(cam.pitch, 1.553 - pi / 1800, 1e-6);
    applyMouseLook(cam, 0.0f, -3000.0f);
    EXPECT_EQ(cam.pitch, -pitchLimit);
}

TEST(CameraTest, MouseLookDirections) {
    Camera cam = makeStartCamera();
    applyMouseLook(cam, 100.0f, 0.0f);
    // 100 units are 10 degrees, so front.x becomes about 0.173; the bound checks the direction and
    // a rough size, not the exact sensitivity.
    EXPECT_GT(cam.front.x, 0.05f) << "cursor right turns the view towards +x";
    EXPECT_NEAR(cam.front.y, 0.0f, 1e-7);
    applyMouseLook(cam, 0.0f, 100.0f);
    EXPECT_GT(cam.front.y, 0.15f) << "cursor up looks up";
    EXPECT_GT(cam.up.z, 0.0f) << "looking up tips the camera's up backwards";
}

TEST(CameraTest, YawIsNeverWrapped) {
    Camera cam = makeStartCamera();
    // 3600 units make one full turn, 2 pi.
    applyMouseLook(cam, 3600.0f, 0.0f);
    EXPECT_NEAR(cam.yaw, startYaw + 2 * pi, 1e-5);
    expectBasisNear(cam, startYaw, 0.0, 1e-5);  // a full turn comes back to the start view
    // The second turn is made in 36 steps, whose float additions each round, hence the wider
    // tolerance below.
    for (int i = 0; i < 36; ++i) {
        applyMouseLook(cam, 100.0f, 0.0f);
    }
    EXPECT_NEAR(cam.yaw, startYaw + 4 * pi, 1e-4);
    for (int i = 0; i < 3; ++i) {
        applyMouseLook(cam, -3600.0f, 0.0f);
    }
    // Two turns forward and three back leave the yaw one turn below its start, so it may also go
    // negative.
    EXPECT_NEAR(cam.yaw, startYaw - 2 * pi, 1e-4);
}

TEST(CameraTest, MouseLookWithoutTravelStillRecomputesTheBasis) {
    const Camera start = makeStartCamera();
    Camera cam = start;
    // Deliberately wrong vectors: they can only match the start again if the call rebuilds all
    // three from yaw and pitch, even when neither changes.
    cam.front = {1, 2, 3};
    cam.right = {0, 0, 0};
    cam.up = {-1, -1, -1};
    applyMouseLook(cam, 0.0f, 0.0f);
    EXPECT_EQ(cam.yaw, start.yaw);
    EXPECT_EQ(cam.pitch, start.pitch);
    expectVecEq(cam.front, start.front);
    expectVecEq(cam.right, start.right);
    expectVecEq(cam.up, start.up);
}

TEST(CameraTest, BasisStaysOrthonormal) {
    // The yaws include a negative one and one several turns round, as yaw is not wrapped.
    const float yaws[] = {0.0f, 1.0f, startYaw, -2.5f, 40.0f};
    const float pitches[] = {0.0f, 0.7f, -1.2f, pitchLimit, -pitchLimit};
    for (float yaw : yaws) {
        for (float pitch : pitches) {
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
            Camera cam = makeStartCamera();
            cam.yaw = yaw;
            cam.pitch = pitch;
            // Yaw and pitch were set directly, so the basis is out of date until this call.
            recomputeBasis(cam);
            expectBasisNear(cam, yaw, pitch, 1e-6);
            EXPECT_NEAR(lengthOf(cam.front), 1.0, 1e-6);
            EXPECT_NEAR(lengthOf(cam.right), 1.0, 1e-6);
            EXPECT_NEAR(lengthOf(cam.up), 1.0, 1e-6);
            EXPECT_NEAR(dot(cam.front, cam.right), 0.0f, 1e-6);
            EXPECT_NEAR(dot(cam.front, cam.up), 0.0f, 1e-6);
            EXPECT_NEAR(dot(cam.right, cam.up), 0.0f, 1e-6);
        }
    }
}

TEST(CameraTest, ForwardWhileLookingUpClimbs) {
    Camera cam = makeStartCamera();
    applyMouseLook(cam, 0.0f, 300.0f);
    const float y = cam.position.y;
    moveCamera(cam, MoveDirection::Forward, 1.0f);
    // 300 units are 30 degrees, so one second at speed 2.5 climbs 2.5 * 0.5 = 1.25.
    EXPECT_NEAR(cam.position.y - y, 2.5 * std::sin(300 * pi / 1800), 1e-5);
}

}  // namespace
